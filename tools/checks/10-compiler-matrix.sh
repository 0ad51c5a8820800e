#!/usr/bin/env bash
# The world must be the same bits under every compiler and optimisation
# level: the core's tests, the golden hashes among them, built four ways,
# and a fifth time with the plain pair path instead of SSE2 (VEMO_SIMD=OFF).
set -euo pipefail
cd "$(dirname "$0")/../.."

# build NAME COMPILER FLAGS [CMAKE ARGUMENT...]
build() {
  local name=$1 compiler=$2 flags=$3
  shift 3
  local dir="build/matrix/${name}"
  cmake -S . -B "$dir" -G Ninja -DVEMO_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" >/dev/null
  echo "-- ${compiler} ${flags} $*"
  ctest --test-dir "$dir" -j"$(nproc)" | grep -E "tests passed|tests failed"
}

for compiler in g++ clang++; do
  for level in -O0 -O2; do
    build "${compiler}${level}" "$compiler" "$level"
  done
done
build g++-O2-plain-pairs g++ -O2 -DVEMO_SIMD=OFF
