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
work=$(mktemp -d)
xvfb_pid=""
display_ready=""
runs=0

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine: nothing here needs them, and the prompts to
# install them would hold up the prefix's creation.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WINELOADER WINESERVER

cleanup() {
  # Ends this prefix's processes, and only those.
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step() { printf '%4ds  %s\n' "$SECONDS" "$*"; }
fail() {
  echo "FAIL $*"
  # What the display showed, next to the program, for a look afterwards.
  if [ -n "$display_ready" ]; then
    import -window root "$(dirname "$exe")/wine-failure.png" 2>/dev/null &&
      echo "the screen at the failure: $(dirname "$exe")/wine-failure.png"
  fi
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 20 "$log"; }
  done
  exit 1
}

# Retries a command every 0.2 s for at most $1 seconds.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Sets $found to the first visible window named exactly $1.
visible_window() {
  found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$found" ]
}
no_visible_window() { ! visible_window "$1"; }
window_or_exit() { visible_window vemo || [ -s "$work/exit.$runs" ]; }

focus() { timeout 10 xdotool windowfocus --sync "$1" || fail "could not focus window $1"; }

# Starts vemo.exe with the given options and sets $main to its window; the
# exit code lands in $work/exit.N when the program ends.
start_vemo() {
  runs=$((runs + 1))
  rm -f "$work/exit.$runs"
  (
    set +e
    wine "$exe" "$@" >"$work/vemo.$runs.log" 2>&1
    echo $? >"$work/exit.$runs"
  ) &
  wait_for 120 window_or_exit || fail "no visible window \"vemo\" after 120 s"
  [ ! -s "$work/exit.$runs" ] ||
    fail "vemo.exe ended with exit code $(cat "$work/exit.$runs") before showing its window"
  main=$found
  step "window \"vemo\" is up (X window $main)"
}

expect_exit_zero() {
  wait_for 30 test -s "$work/exit.$runs" || fail "vemo.exe still running 30 s after $1"
  local code
  code=$(cat "$work/exit.$runs")
  [ "$code" = 0 ] || fail "vemo.exe ended with exit code $code after $1"
  step "$1 ended vemo.exe with exit code 0"
}

open_and_close_about() {
  focus "$main"
  xdotool key "$1"
  wait_for 20 visible_window About || fail "$1 brought up no visible window \"About\""
  local about=$found
  step "$1 brought up \"About\" (X window $about)"
  focus "$about"
  xdotool key Escape
  wait_for 20 no_visible_window About || fail "Escape did not close \"About\""
  step "Escape closed \"About\""
}

step "starting Xvfb"
source "$(dirname "${BASH_SOURCE[0]}")/../private_xvfb.sh"
start_private_xvfb 1024x768x24
display_ready=yes

step "creating a fresh Wine prefix"
timeout 300 wine wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
# Unmanaged windows: with no window manager on the display, Wine would
# otherwise wait for one each time a window is hidden or destroyed.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
  >"$work/reg.log" 2>&1 || fail "could not set Managed=N"
timeout 120 wineserver --wait || true
step "prefix ready"

if [ -n "$frame_rate_seconds" ]; then
  timeout 60 wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d winmm.timeGetTime /f \
    >>"$work/reg.log" 2>&1 || fail "could not limit the relay trace"
  WINEDEBUG=-all,+relay,+timestamp start_vemo
  mv "$work/vemo.$runs.log" "$work/relay.trace"
  sleep "$frame_rate_seconds"
  focus "$main"
  xdotool key alt+F4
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
open_and_close_about alt+question
open_and_close_about alt+slash

sleep 1
import -window "$main" -depth 8 "ppm:$work/window.ppm" || fail "screenshot failed"
python3 "$here/check_picture.py" "$work/window.ppm" || fail "the picture is wrong"
step "the picture shows the position colours and the guide lines"

focus "$main"
xdotool key alt+F4
expect_exit_zero Alt+F4

start_vemo
focus "$main"
xdotool key alt+f
sleep 0.5
xdotool key x
expect_exit_zero "File, Exit"

if [ -n "$sim" ]; then
  # True when the window shows PICTURE.png as its client area: the window's
  # frame is as wide at the left, right and bottom edges.
  shows() {
    local size width height info ww wh border
    size=$(identify -format '%wx%h' "$1")
    width=${size%x*}
    height=${size#*x}
    info=$(xwininfo -id "$main")
    ww=$(awk '/Width:/ {print $2}' <<<"$info")
    wh=$(awk '/Height:/ {print $2}' <<<"$info")
    border=$(((ww - width) / 2))
    import -window "$main" -depth 8 "$work/shot.png" || return 1
    convert "$work/shot.png" -crop "${size}+${border}+$((wh - height - border))" +repage \
      "$work/client.png"
    different=$(compare -metric AE "$work/client.png" "$1" null: 2>&1) || true
    [ "$different" = 0 ]
  }
  has_frames() { [ "$(grep -c '^[0-9][0-9]*$' "$1" 2>/dev/null || true)" -ge "$2" ]; }

  record=$work/run.txt
  start_vemo --frames 400 --record "$(winepath -w "$record")"
  wait_for 60 has_frames "$record" 400 || fail "the record does not hold 400 frames after 60 s"
  sleep 0.5
  read -r _ _ _ _ _ client_width client_height <"$record"
  "$sim" --replay "$record" --png "$work/replay.png" >/dev/null
  shows "$work/replay.png" || fail "the replay differs from the window in $different pixels"
  step "a run recorded on the real clock replays to the window's pixels"
  focus "$main"
  xdotool key alt+F4
  expect_exit_zero Alt+F4

  "$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
    --png "$work/expected.png" >/dev/null
  start_vemo --seed 5 --frame-ms 16 --frames 120
  wait_for 30 shows "$work/expected.png" ||
    fail "after 30 s the window still differs from vemo-sim's picture in $different pixels"
  step "--seed 5 --frame-ms 16 --frames 120 shows vemo-sim's picture of that run"
  focus "$main"
  xdotool key alt+F4
  expect_exit_zero Alt+F4

  # A refused option: its message box, then exit code 2 and no main window.
  start_vemo --frames 0
  [ "$(xwininfo -id "$main" | awk '/Width:/ {print $2}')" != 400 ] ||
    fail "--frames 0 opened the main window"
  focus "$main"
  xdotool key Return
  wait_for 30 test -s "$work/exit.$runs" || fail "the message box did not end vemo.exe"
  [ "$(cat "$work/exit.$runs")" = 2 ] || fail "--frames 0 ended with $(cat "$work/exit.$runs")"
  step "--frames 0 was refused in a message box with exit code 2"
fi

echo "Wine run passed in ${SECONDS} s"
