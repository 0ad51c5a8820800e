#!/usr/bin/env bash
# The step's speed in WebAssembly against native, in one run on one machine:
# vemo-step-timing built natively and with emscripten, with the SSE2 paths
# mapped to WebAssembly SIMD (-msimd128 -msse2, the default) and without
# (the plain paths), each run under the same load. A measurement, not a
# check: nothing here passes or fails on speed.
#
#   bash bench/step_timing.sh [SECONDS]   (per repetition, default 1)
#
# Builds in build/step-timing/{native,wasm-simd,wasm-plain}, optimised
# (Release) all three.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-1}"
export NODE_PATH=/usr/share/nodejs  # where Debian's emscripten finds its modules

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMO_BUILD_TESTS=OFF)
cmake -S . -B build/step-timing/native "${common[@]}" >/dev/null
emcmake cmake -S . -B build/step-timing/wasm-simd "${common[@]}" -DVEMO_WASM_SIMD=ON >/dev/null
emcmake cmake -S . -B build/step-timing/wasm-plain "${common[@]}" -DVEMO_WASM_SIMD=OFF >/dev/null
for build in native wasm-simd wasm-plain; do
  cmake --build "build/step-timing/$build" -j"$(nproc)" --target vemo-step-timing >/dev/null
done

echo "native:                 $(build/step-timing/native/bench/vemo-step-timing "$seconds")"
echo "WebAssembly, SIMD:      $(node build/step-timing/wasm-simd/bench/vemo-step-timing.js "$seconds")"
echo "WebAssembly, no SIMD:   $(node build/step-timing/wasm-plain/bench/vemo-step-timing.js "$seconds")"
