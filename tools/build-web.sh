#!/usr/bin/env bash
# Builds the web page, build/web/vemo.html, with Debian's emscripten: one
# self-contained file to open from disk or to put on any static server,
# built for size (VEMO_WEB_SMALL) with the closure compiler that npm installs
# from shell/web's lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc finds its JavaScript helpers only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# npm ci starts from nothing each time; the copy of the lockfile it leaves
# behind says whether what is installed is still what the lockfile names.
if ! cmp -s shell/web/package-lock.json shell/web/node_modules/.vemo-installed-lock.json; then
  (cd shell/web && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.vemo-installed-lock.json)
fi
# The SSE2 paths become WebAssembly SIMD (VEMO_WASM_SIMD, on by default); the
# world's bits are the same with and without. The tests' WebAssembly build
# is tools/checks/15-platforms.sh's.
# Save clip's giflib, from Debian's source, compiled for the page once.
giflib=build/giflib-wasm
bash tools/build-giflib-wasm.sh "$giflib"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVEMO_BUILD_TESTS=OFF -DVEMO_WEB_SMALL=ON \
  -DGIF_INCLUDE_DIR="$PWD/$giflib/include" -DGIF_LIBRARY="$PWD/$giflib/lib/libgif.a" >/dev/null
cmake --build build/web -j"$(nproc)" --target vemo_page
echo "-- built build/web/vemo.html ($(stat -c %s build/web/vemo.html) bytes," \
  "$(gzip -9 -c build/web/vemo.html | wc -c) gzipped)"
