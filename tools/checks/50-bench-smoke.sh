#!/usr/bin/env bash
# The benchmarks still build and run: every benchmark once, briefly. Speed
# is not judged here (a shared CI machine says little about it); a benchmark
# that reports an error fails the check, and that covers a step or a frame
# that starts to allocate, the std::map baseline no longer computing the
# program's world, and a profiled step that did not run.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="${VEMO_BUILD_DIR:-build}"  # the main build, as tools/build.sh makes it
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" --target vemo-bench >/dev/null
out="$("$dir/bench/vemo-bench" --benchmark_min_time=0.001 2>&1)"
echo "$out" | tail -n +4
if grep -q "ERROR OCCURRED" <<<"$out"; then
  echo "vemo-bench reported an error" >&2
  exit 1
fi
