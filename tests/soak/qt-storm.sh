#!/usr/bin/env bash
# The desktop program, built with the sanitizers, through a resize storm on a
# virtual display: the window resized many times between 1 by 1 and 2000 by
# 1500 while the frames run, the About box opened and closed in the middle,
# and the window closed the way a window manager closes it (WM_DELETE_WINDOW).
# Passes when the program exits with 0 and no sanitizer said anything; leaks
# inside the system's libraries are suppressed by lsan.supp, ours are not.
#
#   bash tests/soak/qt-storm.sh PATH/TO/vemo [SECONDS]
#
# There is no window manager: windows are placed and sized exactly as asked.
set -euo pipefail

vemo="$1"
seconds="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../lib/window.sh"
window_begin qt_storm
need_tools Xvfb xdotool xwininfo import python3 timeout

# Large enough for the largest size asked.
start_private_qt_display 2560x1600x24

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start_program vemo "$vemo"

# A sanitizer build starts slowly.
window=$(find_window vemo 60)
[ -n "$window" ] || fail "no window titled vemo appeared"
step "vemo's window is $window on display $DISPLAY"

# Sizes from a fixed seed, with the extremes among them; one xdotool process
# runs a whole burst of resizes.
RANDOM=7
resizes=0
storm() {
  local until=$((SECONDS + $1)) count=0
  while [ "$SECONDS" -lt "$until" ]; do
    local burst=()
    for _ in $(seq 20); do
      case $((RANDOM % 6)) in
        0) burst+=(windowsize "$window" 1 1) ;;
        1) burst+=(windowsize "$window" 2000 1500) ;;
        2) burst+=(windowsize "$window" $((1 + RANDOM % 40)) $((1 + RANDOM % 40))) ;;
        *) burst+=(windowsize "$window" $((1 + RANDOM % 2000)) $((1 + RANDOM % 1500))) ;;
      esac
      burst+=(sleep 0.03)
    done
    process_ended "$program_pid" && fail "vemo ended during the storm"
    xdotool "${burst[@]}" || fail "resizing the window failed"
    count=$((count + 20))
  done
  resizes=$((resizes + count))
}

storm $((seconds * 2 / 5))

# Alt+? opens the About box; frames go on behind it, and so do resizes.
press_keys "$window" alt+question
about=$(find_window About 10)
[ -n "$about" ] || fail "Alt+? opened no About box"
step "the About box is $about"
storm $((seconds / 5))
press_keys "$about" Escape
window_gone About 10 || fail "Escape did not close the About box"

storm $((seconds * 2 / 5))
xdotool windowsize "$window" 400 400 || fail "resizing the window failed"

send_close_request "$window"
wait_for_exit 60

step "$resizes resizes; vemo exited with $exit_status"
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$work/vemo.log"; then
  fail "a sanitizer reported"
fi
[ "$exit_status" -eq 0 ] || fail "exit code $exit_status"
step "no sanitizer report"
