#!/usr/bin/env bash
# The world must be the same bits under every compiler and optimisation
# level: the core's tests, the golden hash among them, built four ways.
set -euo pipefail
cd "$(dirname "$0")/../.."
for compiler in g++ clang++; do
  for level in -O0 -O2; do
    dir="build/matrix/${compiler}${level}"
    cmake -S . -B "$dir" -G Ninja -DVEMO_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=None \
      -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$level" >/dev/null
    cmake --build "$dir" -j"$(nproc)" >/dev/null
    echo "-- ${compiler} ${level}"
    ctest --test-dir "$dir" -j"$(nproc)" | grep -E "tests passed|tests failed"
  done
done
