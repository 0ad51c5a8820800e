#!/usr/bin/env bash
# Runs vemo.exe under Wine on a private X server and drives it as a user
# would: the window "vemo" appears; Alt+? and Alt+/ each bring up a visible
# window "About" that Escape closes; a screenshot shows the position colours
# and the guide lines; Alt+F4, and in a second run File, Exit, end the
# program with exit code 0.
#
#   bash tests/win32/run-under-wine.sh build/win32/shell/win32/vemo.exe [VEMO_SIM]
#   bash tests/win32/run-under-wine.sh --frame-rate 20 build/win32/shell/win32/vemo.exe
#
# Given the Linux build's vemo-sim, it also checks the reproducible runs, pixel
# for pixel: a run recorded on the real clock and stopped by --frames replays
# in vemo-sim to the window's last frame; --seed 5 --frame-ms 16 --frames 120
# shows exactly vemo-sim's picture of the same run, so the Windows program
# draws the very pixels of the Linux one; and a refused option shows a
# message box, opens no window and ends with exit code 2.
#
# --frame-rate N runs the program for N seconds instead and prints its frames
# per second, counted from outside: every frame reads the millisecond clock
# exactly once, and Wine's relay trace, limited to winmm.timeGetTime, logs
# each call with a time stamp. The program itself is the one users get; the
# trace costs a little time per frame, so the figure is slightly low.
#
# Needs wine, wine64, xvfb, xdotool, imagemagick and python3. Everything
# happens in a fresh Wine prefix in a temporary folder, removed at the end.
# A fresh prefix costs a wineboot (seconds to a minute); every wait below is
# bounded, and the script prints how long each step took.
set -euo pipefail

frame_rate_seconds=""
if [ "${1:-}" = --frame-rate ]; then
  frame_rate_seconds=$2
  shift 2
fi
[ $# -eq 1 ] || [ $# -eq 2 ] ||
  { echo "usage: $0 [--frame-rate SECONDS] VEMO_EXE [VEMO_SIM]" >&2; exit 2; }
exe=$(realpath "$1")
sim=""
[ $# -eq 1 ] || sim=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
runs=0

source "$here/../lib/window.sh"
window_begin run-under-wine
need_tools wine Xvfb xdotool import python3 timeout
keep_failure_screenshot_in "$(dirname "$exe")"

window_or_exit() { has_window vemo || [ -s "$work/exit.$runs" ]; }

# Starts vemo.exe with the given options and sets $main to its window; the
# exit code lands in $work/exit.N when the program ends.
start_vemo() {
  runs=$((runs + 1))
  rm -f "$work/exit.$runs"
  show_on_failure "$work/vemo.$runs.log"
  (
    set +e
    wine "$exe" "$@" >"$work/vemo.$runs.log" 2>&1
    echo $? >"$work/exit.$runs"
  ) &
  wait_for 120 window_or_exit || fail "no visible window \"vemo\" after 120 s"
  [ ! -s "$work/exit.$runs" ] ||
    fail "vemo.exe ended with exit code $(cat "$work/exit.$runs") before showing its window"
  main=$(visible_window vemo)
  step "window \"vemo\" is up (X window $main)"
}

expect_exit_zero() {
  wait_for 30 test -s "$work/exit.$runs" || fail "vemo.exe still running 30 s after $1"
  local code
  code=$(cat "$work/exit.$runs")
  [ "$code" = 0 ] || fail "vemo.exe ended with exit code $code after $1"
  step "$1 ended vemo.exe with exit code 0"
}

step "starting Xvfb"
start_private_xvfb 1024x768x24

step "creating a fresh Wine prefix"
wine_prefix "$work/prefix"
step "prefix ready"

if [ -n "$frame_rate_seconds" ]; then
  wine_setting 'HKCU\Software\Wine\Debug' RelayInclude REG_SZ winmm.timeGetTime
  WINEDEBUG=-all,+relay,+timestamp start_vemo
  mv "$work/vemo.$runs.log" "$work/relay.trace"
  sleep "$frame_rate_seconds"
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4
  # The first second holds the start; count whole seconds after it.
  grep -a 'Call winmm.timeGetTime' "$work/relay.trace" | cut -d. -f1 | uniq -c | sed '1d;$d' |
    awk '{ n++; sum += $1; if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
         END { if (!n) exit 1
               printf "frames per second over %d s: mean %d, min %d, max %d\n", n, sum / n, min, max }' ||
    fail "no frames counted"
  exit 0
fi

start_vemo
about_box_round_trip "$main" alt+question 20
about_box_round_trip "$main" alt+slash 20

sleep 1
screenshot "ppm:$work/window.ppm" "$main"
python3 "$here/check-picture.py" "$work/window.ppm" || fail "the picture is wrong"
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
  sleep 0.5
  read -r _ _ _ _ _ client_width client_height <"$record"
  "$sim" --replay "$record" --png "$work/replay.png" >/dev/null
  window_shows "$work/replay.png" "$main" frame || fail "the replay differs from the window in $different pixels"
  step "a run recorded on the real clock replays to the window's pixels"
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4

  "$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
    --png "$work/expected.png" >/dev/null
  start_vemo --seed 5 --frame-ms 16 --frames 120
  wait_for 30 window_shows "$work/expected.png" "$main" frame ||
    fail "after 30 s the window still differs from vemo-sim's picture in $different pixels"
  step "--seed 5 --frame-ms 16 --frames 120 shows vemo-sim's picture of that run"
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4

  # A refused option: its message box, then exit code 2 and no main window.
  start_vemo --frames 0
  [ "$(xwininfo -id "$main" | awk '/Width:/ {print $2}')" != 400 ] ||
    fail "--frames 0 opened the main window"
  press_keys "$main" Return
  wait_for 30 test -s "$work/exit.$runs" || fail "the message box did not end vemo.exe"
  [ "$(cat "$work/exit.$runs")" = 2 ] || fail "--frames 0 ended with $(cat "$work/exit.$runs")"
  step "--frames 0 was refused in a message box with exit code 2"
fi

echo "Wine run passed in ${SECONDS} s"
