#!/usr/bin/env bash
# The desktop program, built with the sanitizers, through a resize storm on a
# virtual display: the window resized many times between 1 by 1 and 2000 by
# 1500 while the frames run, the About box opened and closed in the middle,
# and the window closed the way a window manager closes it (WM_DELETE_WINDOW).
# Passes when the program exits with 0 and no sanitizer said anything; leaks
# inside the system's libraries are suppressed by lsan.supp, ours are not.
#
#   bash tests/soak/qt_storm.sh PATH/TO/vemo [SECONDS]
#
# Needs Xvfb, xdotool and python3. There is no window manager: keyboard focus
# is given explicitly, and windows are placed and sized exactly as asked.
set -euo pipefail

vemo="$1"
seconds="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
vemo_pid=""

cleanup() {
  [ -z "$vemo_pid" ] || kill "$vemo_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "qt_storm: $*"
  if [ -s "$work/vemo.log" ]; then
    echo "---- vemo's output"
    head -n 200 "$work/vemo.log"
  fi
  exit 1
}

# A free display of its own, large enough for the largest size asked.
source "$(dirname "${BASH_SOURCE[0]}")/../private_xvfb.sh"
start_private_xvfb 2560x1600x24
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$vemo" >"$work/vemo.log" 2>&1 &
vemo_pid=$!

window="$(timeout 60 xdotool search --sync --onlyvisible --name '^vemo$' 2>/dev/null | head -n 1)" \
  || true
[ -n "$window" ] || fail "no window titled vemo appeared"
echo "-- vemo's window is $window on display $DISPLAY"

# Sizes from a fixed seed, with the extremes among them; one xdotool process
# runs a whole burst of resizes.
RANDOM=7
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
    kill -0 "$vemo_pid" 2>/dev/null || fail "vemo ended during the storm"
    xdotool "${burst[@]}" || fail "resizing the window failed"
    count=$((count + 20))
  done
  resizes=$((resizes + count))
}

about_window() {
  xdotool search --onlyvisible --name '^About$' 2>/dev/null | head -n 1 || true
}

resizes=0
storm $((seconds * 2 / 5))

# Alt+? opens the About box; frames go on behind it, and so do resizes.
xdotool windowfocus --sync "$window" key --clearmodifiers alt+question \
  || fail "could not focus the window and type Alt+?"
about=""
for _ in $(seq 100); do
  about="$(about_window)"
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] || fail "Alt+? opened no About box"
echo "-- the About box is $about"
storm $((seconds / 5))
xdotool windowfocus --sync "$about" key Escape || fail "could not type Escape into the About box"
for _ in $(seq 100); do
  [ -z "$(about_window)" ] && break
  sleep 0.1
done
[ -z "$(about_window)" ] || fail "Escape did not close the About box"

storm $((seconds * 2 / 5))
xdotool windowsize "$window" 400 400 || fail "resizing the window failed"

python3 "$here/wm_delete.py" "$window" || fail "could not send the close request"
status=""
for _ in $(seq 600); do
  if ! kill -0 "$vemo_pid" 2>/dev/null; then
    status=0
    wait "$vemo_pid" || status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "vemo did not end within a minute of the close request"
vemo_pid=""

echo "-- $resizes resizes; vemo exited with $status"
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$work/vemo.log"; then
  fail "a sanitizer reported"
fi
[ "$status" -eq 0 ] || fail "exit code $status"
echo "-- no sanitizer report"
