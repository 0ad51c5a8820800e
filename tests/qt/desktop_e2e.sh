#!/usr/bin/env bash
# vemo in a real X server, used the way a person would: find the window named
# "vemo", give it the focus, open the About box with Alt+? and with Alt+/ and
# dismiss it with Escape, look at the picture, then close the window with a
# window manager's close request and expect exit code 0. There is no window
# manager, so nothing gets the focus by itself: the script gives it, as a
# click would.
#
# usage: desktop_e2e.sh VEMO SEND_CLOSE_REQUEST CHECK_SCREENSHOT
set -euo pipefail
vemo=$1
send_close_request=$2
check_screenshot=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in Xvfb xdotool xwininfo import timeout; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/packages/qt.txt lists it)"
done

work=$(mktemp -d)
xvfb_pid=
vemo_pid=
cleanup() {
  if [ -n "$vemo_pid" ]; then kill "$vemo_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -s "$work/vemo.log" ]; then
    echo "-- vemo's output:"
    cat "$work/vemo.log"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A server of our own, so that runs in parallel never collide.
source "$(dirname "${BASH_SOURCE[0]}")/../private_xvfb.sh"
start_private_qt_display 1024x768x24
echo "-- Xvfb on $DISPLAY"

"$vemo" >"$work/vemo.log" 2>&1 &
vemo_pid=$!

# The id of the visible window with exactly this name, waiting up to 5 s;
# nothing when there is none.
find_window() {
  timeout 5 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}
# Waits up to 5 s until no visible window has this name.
window_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
focus() {
  timeout 5 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

main=$(find_window vemo)
[ -n "$main" ] || fail "no window named vemo appeared"
info=$(xwininfo -id "$main")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
echo "-- window $main at ($x, $y), ${width}x${height}"
[ "$x $y $width $height" = "0 0 400 400" ] || fail "expected the window at (0, 0), 400x400"

for keys in alt+question alt+slash; do
  focus "$main"
  xdotool key "$keys"
  about=$(find_window About)
  [ -n "$about" ] || fail "$keys opened no About box"
  echo "-- $keys opened the About box ($about)"
  focus "$about"
  xdotool key Escape
  window_gone About || fail "Escape left the About box open"
done

# Let the balls fall for a moment, then look.
sleep 1
import -window root "$work/shot.png"
"$check_screenshot" "$work/shot.png" "$x" "$y" "$width" "$height" || fail "the picture is wrong"
echo "-- vemo resident: $(ps -o rss= -p "$vemo_pid" | tr -d ' ') KiB"

"$send_close_request" "$main" || fail "cannot send the close request"
for _ in $(seq 50); do
  kill -0 "$vemo_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$vemo_pid" 2>/dev/null && fail "vemo still runs 5 s after the close request"
status=0
wait "$vemo_pid" || status=$?
vemo_pid=
[ "$status" -eq 0 ] || fail "vemo ended with exit code $status"
echo "-- closed by the close request, exit code 0"
