#!/usr/bin/env bash
# The world must be the same bits under every compiler and optimisation
# level: the core's tests, the golden hashes among them, built four ways,
# and a fifth time with the plain pair path instead of SSE2 (VEMO_SIMD=OFF).
# Each build is its own folder, build/matrix/NAME.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin

# matrix_build NAME COMPILER FLAGS [CMAKE ARGUMENT...]
matrix_build() {
  local name=$1 compiler=$2 flags=$3
  shift 3
  local dir="build/matrix/${name}"
  echo "-- ${compiler} ${flags} $*"
  configure "$dir" -DVEMO_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" "$@" && build "$dir" ||
    fail "the ${name} build"
  tests_pass "$dir" || fail "the ${name} build's tests"
  echo "$tests_summary"
}

for compiler in g++ clang++; do
  for level in -O0 -O2; do
    matrix_build "${compiler}${level}" "$compiler" "$level"
  done
done
matrix_build g++-O2-plain-pairs g++ -O2 -DVEMO_SIMD=OFF
