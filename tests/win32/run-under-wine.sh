#!/usr/bin/env bash
# Runs vemo.exe under Wine on a private X server and drives it as a user
# would: the window "vemo" appears; Alt+? and Alt+/ each bring up a visible
# window "About" that Escape closes; a screenshot shows the position colours
# and the guide lines; Alt+F4, and in a second run File, Exit, end the
# program with exit code 0.
#
#   bash tests/win32/run-under-wine.sh build/win32/shell/win32/vemo.exe [VEMO_SIM]
#
# Given the Linux build's vemo-sim, it also checks the reproducible runs, pixel
# for pixel: a run recorded on the real clock and stopped by --frames replays
# in vemo-sim to the window's last frame; --seed 5 --frame-ms 16 --frames 120
# shows exactly vemo-sim's picture of the same run, so the Windows program
# draws the very pixels of the Linux one, and has no View menu; started
# with --arrows --trails it draws vemo-sim's picture with them, its View
# menu ticking both, and A or the menu takes the arrows away and back; and
# a refused option shows a message box, opens no window and ends with exit
# code 2.
#
# Needs wine, wine64, xvfb, xdotool, imagemagick and python3. Everything
# happens in a fresh Wine prefix in a temporary folder, removed at the end.
set -euo pipefail

[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 VEMO_EXE [VEMO_SIM]" >&2; exit 2; }
sim=""
[ $# -eq 1 ] || sim=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../lib/window.sh"
source "$here/../lib/wine.sh"
window_begin run-under-wine
start_wine "$1"

start_vemo
about_box_round_trip "$main" alt+question 20
about_box_round_trip "$main" alt+slash 20

# The area the About box covered is painted again with a later frame.
picture_checks() {
  screenshot "ppm:$work/window.ppm" "$main"
  python3 "$here/check-picture.py" "$work/window.ppm" >"$work/check-picture.log" 2>&1
}
wait_for 10 picture_checks || fail "the picture is wrong: $(cat "$work/check-picture.log")"
step "the picture shows the position colours and the guide lines"

press_keys "$main" alt+F4
expect_exit_zero Alt+F4

start_vemo
press_keys "$main" alt+f
sleep 0.5
xdotool key x
expect_exit_zero "File, Exit"

if [ -n "$sim" ]; then
  record=$work/run.txt
  start_vemo --frames 400 --record "$(winepath -w "$record")"
  wait_for 60 record_has_frames "$record" 400 || fail "the record does not hold 400 frames after 60 s"
  read -r _ _ _ _ _ client_width client_height <"$record"
  "$sim" --replay "$record" --png "$work/replay.png" >/dev/null
  # A frame is recorded as it is painted, before the window shows it.
  wait_for 10 window_shows "$work/replay.png" "$main" frame ||
    fail "the replay differs from the window in $different pixels"
  step "a run recorded on the real clock replays to the window's pixels"
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4

  "$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
    --png "$work/expected.png" >/dev/null
  start_vemo --seed 5 --frame-ms 16 --frames 120
  wait_for 30 window_shows "$work/expected.png" "$main" frame ||
    fail "after 30 s the window still differs from vemo-sim's picture in $different pixels"
  step "--seed 5 --frame-ms 16 --frames 120 shows vemo-sim's picture of that run"
  no_menu_opens v 2
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4

  # The overlays without controls: started with them, vemo-sim's picture
  # of the same run drawn with them, and a View menu of the two, ticked;
  # A takes the arrows away (vemo-sim's --trails picture), View, Velocity
  # arrows brings them back, the marks following.
  overlays_png() {
    "$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
      "$@" --png "$work/overlays.png" >/dev/null
  }
  overlays_png --arrows --trails
  start_vemo --seed 5 --frame-ms 16 --frames 120 --arrows --trails
  wait_for 30 window_shows "$work/overlays.png" "$main" frame ||
    fail "with --arrows --trails the window differs from vemo-sim's picture in $different pixels"
  [ "$(menu_marks v 2)" = "yes yes" ] || fail "with --arrows --trails View's marks read \"$(menu_marks v 2)\""
  press_keys "$main" a
  overlays_png --trails
  wait_for 10 window_shows "$work/overlays.png" "$main" frame ||
    fail "after A the window differs from vemo-sim's --trails picture in $different pixels"
  [ "$(menu_marks v 2)" = "no yes" ] || fail "after A View's marks read \"$(menu_marks v 2)\""
  press_keys "$main" alt+v
  sleep 0.5
  xdotool key a
  overlays_png --arrows --trails
  wait_for 10 window_shows "$work/overlays.png" "$main" frame ||
    fail "after View, Velocity arrows the window differs from vemo-sim's picture in $different pixels"
  [ "$(menu_marks v 2)" = "yes yes" ] || fail "after View, Velocity arrows View's marks read \"$(menu_marks v 2)\""
  step "--arrows --trails drew vemo-sim's picture, A and View's item took the arrows away and back"
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4

  # A refused option: its message box, then exit code 2 and no main window.
  start_vemo --frames 0
  [ "$(xwininfo -id "$main" | awk '/Width:/ {print $2}')" != 400 ] ||
    fail "--frames 0 opened the main window"
  press_keys "$main" Return
  wait_for 30 test -s "$work/exit.$vemo_runs" || fail "the message box did not end vemo.exe"
  [ "$(cat "$work/exit.$vemo_runs")" = 2 ] || fail "--frames 0 ended with $(cat "$work/exit.$vemo_runs")"
  step "--frames 0 was refused in a message box with exit code 2"
fi

echo "Wine run passed in ${SECONDS} s"
