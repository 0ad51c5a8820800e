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
  mkdir -p "$dir"
  echo "-- ${compiler} ${flags} $*"
  # Quiet when it works; the reason, not just the exit status, when it does not.
  if ! { cmake -S . -B "$dir" -G Ninja -DVEMO_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=None \
           -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" "$@" &&
         cmake --build "$dir" -j"$(nproc)"; } >"$dir/build.log" 2>&1; then
    tail -n 40 "$dir/build.log"
    echo "FAIL: the ${name} build (whole log in $dir/build.log)"
    return 1
  fi
  if ! ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure >"$dir/ctest.log" 2>&1; then
    grep -E -B2 -A30 "\(Failed\)|\(Timeout\)|Not Run" "$dir/ctest.log" | head -n 80 || true
  fi
  grep -E "tests passed|tests failed" "$dir/ctest.log"
  grep -q "100% tests passed" "$dir/ctest.log"
}

for compiler in g++ clang++; do
  for level in -O0 -O2; do
    build "${compiler}${level}" "$compiler" "$level"
  done
done
build g++-O2-plain-pairs g++ -O2 -DVEMO_SIMD=OFF
