#!/usr/bin/env bash
# The world must be the same bits under every compiler and optimisation
# level: the core's tests, the golden hashes among them, built with g++ at
# -O0 and with clang++ at -O0 and -O2 (g++ at -O2 is the main build, whose
# tests run at the end), and again with g++ -O2 and the plain pair path
# instead of SSE2 (VEMO_SIMD=OFF). Each build is its own folder,
# build/matrix/NAME.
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
  # The soak (fifty days of frames) proves no bits; the main build and the
  # sanitizers run it.
  tests_pass "$dir" -LE soak || fail "the ${name} build's tests"
  echo "$tests_summary"
}

matrix_build g++-O0 g++ -O0
for level in -O0 -O2; do
  matrix_build "clang++${level}" clang++ "$level"
done
matrix_build g++-O2-plain-pairs g++ -O2 -DVEMO_SIMD=OFF
