#!/usr/bin/env bash
# Configures and builds the main build, build/ (or the folder VEMO_BUILD_DIR
# names): optimised, with debug info, the tests and the benchmarks too,
# whatever tools/run.sh left configured. Every target, or those named.
#
#   bash tools/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
main=${VEMO_BUILD_DIR:-build}
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake -S . -B "$main" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_CORE_ONLY=OFF \
  -DVEMO_BUILD_TESTS=ON -DVEMO_BUILD_BENCH=ON
cmake --build "$main" -j"$(nproc)" "${targets[@]}"
