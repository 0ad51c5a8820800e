#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer and with the step checking its invariants after
# every step: any report or broken invariant ends the test that made it. Then the
# desktop program itself under the sanitizers, through a resize storm, when
# it was built and a virtual display is at hand.
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=build/asan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVEMO_SANITIZE=address,undefined -DVEMO_CHECK_INVARIANTS=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"

# A leak fails a test like any other report; the suppressions only cover
# system libraries that leak by themselves (the desktop program's tests).
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/soak/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"

if [ -x "$dir/shell/qt/vemo" ]; then
  bash tests/soak/qt-storm.sh "$dir/shell/qt/vemo"
else
  echo "-- no desktop program in $dir: resize storm skipped"
fi
