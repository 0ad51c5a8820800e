#!/usr/bin/env bash
# Fuzzes the step, the frame, vemo-sim's command line and the record reader
# with libFuzzer, each from its seed corpus in tests/fuzz/corpus, for a
# bounded time.
#
#   bash tools/checks/30-fuzz.sh [SECONDS [TARGET...]]
#
# SECONDS per target (default 20: in the whole run a smoke test, which finds
# what the seeds nearly reach; a search for the rare input is a long run of
# its own, SECONDS 600 or more); TARGET is step, frame, sim_options or record
# (default all four). What a run learns stays in build/fuzz/corpus and is
# where the next run starts; a failing input is saved in build/fuzz/artifacts.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin

seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(step frame sim_options record)

dir=build/fuzz
configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVEMO_CORE_ONLY=ON -DVEMO_FUZZ=ON -DVEMO_SANITIZE=address,undefined &&
  build "$dir" "${targets[@]/#/vemo_fuzz_}" || fail "the fuzzing build"

mkdir -p "$dir/artifacts"
for target in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$target"
  log="$dir/fuzz-$target.log"
  echo "-- fuzzing $target for ${seconds} s"
  # New inputs go to the first folder; the seeds are only read.
  if "$dir/tests/fuzz/vemo_fuzz_$target" -max_total_time="$seconds" -timeout=20 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" \
      "$dir/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "-- $target: ${runs:-?} executions, no failure"
  else
    grep -A40 -E '^==[0-9]+==ERROR|runtime error|fuzz: |deadly signal|timeout' "$log" | head -n 80 >&2 || true
    part_failed "$target" "the input is in $dir/artifacts/, the whole log in $log"
  fi
done
finish
