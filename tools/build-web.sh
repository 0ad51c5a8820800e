#!/usr/bin/env bash
# Builds the web page, build/web/vemo.html, with Debian's emscripten: one
# self-contained file to open from disk or to put on any static server.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc finds its JavaScript helpers only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# The SSE2 paths become WebAssembly SIMD (VEMO_WASM_SIMD, on by default); the
# world's bits are the same with and without. The tests' WebAssembly build
# is tools/checks/15-platforms.sh's.
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVEMO_BUILD_TESTS=OFF >/dev/null
cmake --build build/web -j"$(nproc)"
echo "-- built build/web/vemo.html ($(stat -c %s build/web/vemo.html) bytes)"
