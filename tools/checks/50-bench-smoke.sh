#!/usr/bin/env bash
# The benchmarks still build and run: every benchmark once, briefly. Speed
# is not judged here (a shared CI machine says little about it); a benchmark
# that reports an error fails the check, and that covers a step or a frame
# that starts to allocate, the std::map baseline no longer computing the
# program's world, and a profiled step that did not run. The benchmarks are
# the main build's, the very program whose figures bench/ reports.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin
main_build vemo-bench
status=0
out="$("$main/bench/vemo-bench" --benchmark_min_time=0.001 2>&1)" || status=$?
echo "$out" | tail -n +4
[ "$status" -eq 0 ] || fail "vemo-bench ended with exit code $status"
! grep -q "ERROR OCCURRED" <<<"$out" || fail "vemo-bench reported an error"
