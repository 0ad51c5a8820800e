#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer and with the step checking its invariants after
# every step: any report or broken invariant ends the test that made it. Then the
# desktop program itself under the sanitizers, through a resize storm, when
# it was built and a virtual display is at hand.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin

dir=build/asan
configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVEMO_SANITIZE=address,undefined -DVEMO_CHECK_INVARIANTS=ON && build "$dir" ||
  fail "the sanitized build"

# A leak fails a test like any other report; the suppressions only cover
# system libraries that leak by themselves (the desktop program's tests).
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/soak/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
tests_pass "$dir" || fail "the tests under the sanitizers"
echo "-- $tests_summary"

if [ -x "$dir/shell/qt/vemo" ]; then
  bash tests/soak/qt-storm.sh "$dir/shell/qt/vemo" || fail "the resize storm"
else
  echo "-- no desktop program in $dir: resize storm skipped"
fi
