#!/usr/bin/env bash
# The step's speed in WebAssembly against native, in one run on one machine:
# vemo-step-timing built natively and with emscripten, with the SSE2 paths
# mapped to WebAssembly SIMD (-msimd128 -msse2, the default) and without
# (the plain paths), each run under the same load. A measurement, not a
# check: nothing here passes or fails on speed.
#
#   bash bench/measure-step-timing.sh [SECONDS]   (per repetition, default 1)
#
# Builds in build/step-timing/{native,wasm-simd,wasm-plain}, optimised
# (Release) all three.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-1}"
export NODE_PATH=/usr/share/nodejs  # where Debian's emscripten finds its modules

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMO_BUILD_TESTS=OFF)
log=build/step-timing/build.log
mkdir -p build/step-timing
if ! {
  cmake -S . -B build/step-timing/native "${common[@]}" &&
    emcmake cmake -S . -B build/step-timing/wasm-simd "${common[@]}" -DVEMO_WASM_SIMD=ON &&
    emcmake cmake -S . -B build/step-timing/wasm-plain "${common[@]}" -DVEMO_WASM_SIMD=OFF &&
    for build in native wasm-simd wasm-plain; do
      cmake --build "build/step-timing/$build" -j"$(nproc)" --target vemo-step-timing || exit
    done
} >"$log" 2>&1; then
  tail -n 30 "$log"
  echo "building vemo-step-timing failed (whole log in $log)" >&2
  exit 1
fi

# Three rounds, taking turns, so that a change in the machine's load falls
# on all three alike.
for round in 1 2 3; do
  echo "round $round"
  echo "  native:                 $(build/step-timing/native/bench/vemo-step-timing "$seconds")"
  echo "  WebAssembly, SIMD:      $(node build/step-timing/wasm-simd/bench/vemo-step-timing.js "$seconds")"
  echo "  WebAssembly, no SIMD:   $(node build/step-timing/wasm-plain/bench/vemo-step-timing.js "$seconds")"
done
