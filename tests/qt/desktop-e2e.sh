#!/usr/bin/env bash
# vemo in a real X server, used the way a person would: find the window named
# "vemo", open the About box with Alt+? and with Alt+/ and dismiss it with
# Escape, look at the picture, then close the window with a window manager's
# close request and expect exit code 0.
#
# usage: desktop-e2e.sh VEMO CHECK_SCREENSHOT
set -euo pipefail
vemo=$1
check_screenshot=$2

source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
window_begin desktop_e2e
need_tools Xvfb xdotool xwininfo import python3 timeout

start_private_qt_display 1024x768x24
start_program vemo "$vemo"

main=$(find_window vemo 5)
[ -n "$main" ] || fail "no window named vemo appeared"
read -r x y width height < <(window_geometry "$main")
step "window $main at ($x, $y), ${width}x${height}"
[ "$x $y $width $height" = "0 0 400 400" ] || fail "expected the window at (0, 0), 400x400"

for keys in alt+question alt+slash; do
  about_box_round_trip "$main" "$keys" 5
done

# Looks until the picture is right: on a busy machine the window may not
# have drawn its latest frame when the screenshot is taken.
picture_is_right() {
  screenshot "$work/shot.png"
  "$check_screenshot" "$work/shot.png" "$x" "$y" "$width" "$height" >"$work/check.log" 2>&1
}
wait_for 10 picture_is_right || { cat "$work/check.log" >&2; fail "the picture is wrong"; }
step "vemo resident: $(ps -o rss= -p "$program_pid" | tr -d ' ') KiB"

send_close_request "$main"
wait_for_exit 5
[ "$exit_status" -eq 0 ] || fail "vemo ended with exit code $exit_status"
step "closed by the close request, exit code 0"
