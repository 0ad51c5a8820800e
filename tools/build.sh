#!/usr/bin/env bash
# Configures and builds everything into build/ (optimised, with debug info),
# the tests and the benchmarks too, whatever tools/run.sh left configured.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_CORE_ONLY=OFF \
  -DVEMO_BUILD_TESTS=ON -DVEMO_BUILD_BENCH=ON
cmake --build build -j"$(nproc)"
