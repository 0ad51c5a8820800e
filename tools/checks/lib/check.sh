# Sourced by every check in tools/checks/: the run from the repository's
# root, builds and test runs that print nothing unless they fail, the main
# build the checks share, and one way to fail.
#
#   source "$(dirname "$0")/lib/check.sh"
#   check_begin                        # before anything else
#   configure build/NAME -DVEMO_...    # the check's own folder under build/
#   build build/NAME [TARGET...]
#   tests_pass build/NAME [CTEST ARGUMENT...] || fail "the tests"
#   main_build vemo-sim                # sets $main, the main build's folder
#
# A failure is one line, "NAME: FAIL why", after the end of the log that
# shows it. The caller runs under `set -euo pipefail`.

check_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Names the check after its script (the name starts every failure line),
# moves to the repository's root and sets $jobs.
check_begin() {
  check_name=$(basename "$0" .sh)
  cd "$check_lib_dir/../../.."
  jobs=$(nproc)
  failed_parts=()
}

fail() {
  echo "$check_name: FAIL $*" >&2
  exit 1
}

# For a check of several parts that goes on after one fails: the failure
# line now, and the check fails at finish.
part_failed() {
  local part=$1
  shift
  echo "$check_name: FAIL $part: $*" >&2
  failed_parts+=("$part")
}

finish() {
  [ ${#failed_parts[@]} -eq 0 ] ||
    fail "$(printf '%s\n' "${failed_parts[@]}" | awk '!seen[$0]++' | paste -sd ' ')"
}

# Runs a command with its output appended to LOG. When it fails, shows the
# end of LOG and where the whole of it is, and returns non-zero.
quietly() {
  local log=$1
  shift
  mkdir -p "$(dirname "$log")"
  if ! "$@" >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "(the whole log: $log)" >&2
    return 1
  fi
}

# Configures DIR with Ninja and the given options, into a fresh DIR/build.log;
# with emcmake first, through emscripten's wrapper.
configure() {
  local wrapper=()
  if [ "$1" = emcmake ]; then
    wrapper=(emcmake)
    shift
  fi
  local dir=$1
  shift
  mkdir -p "$dir"
  : >"$dir/build.log"
  quietly "$dir/build.log" "${wrapper[@]}" cmake -S . -B "$dir" -G Ninja "$@"
}

# Builds the named targets of a configured DIR, or all of them.
build() {
  local dir=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  quietly "$dir/build.log" cmake --build "$dir" -j"$jobs" "${targets[@]}"
}

# Runs DIR's tests with ctest into DIR/ctest.log and sets tests_summary to
# its "N% tests passed" line. When a test fails, shows what the failing ones
# printed and returns non-zero.
tests_pass() {
  local dir=$1
  shift
  local status=0
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure "$@" >"$dir/ctest.log" 2>&1 || status=$?
  tests_summary=$(grep -E "^[0-9]+% tests passed" "$dir/ctest.log" || echo "no test summary")
  if [ "$status" -ne 0 ]; then
    grep -E -B2 -A30 "\(Failed\)|\(Timeout\)|Not Run|\*\*\*" "$dir/ctest.log" | head -n 80 >&2 || true
    echo "$tests_summary (the whole log: $dir/ctest.log)" >&2
    return 1
  fi
}

# Brings the main build (VEMO_BUILD_DIR, default build/, configured as
# tools/build.sh does) up to date for the named targets, or all of them, and
# sets $main to its folder. The checks that compare against vemo-sim, run the
# benchmarks or package what the suite tested take it from there.
main_build() {
  main=${VEMO_BUILD_DIR:-build}
  mkdir -p "$main"
  : >"$main/main-build.log"
  quietly "$main/main-build.log" bash tools/build.sh "$@" || fail "the main build ($main)"
}
