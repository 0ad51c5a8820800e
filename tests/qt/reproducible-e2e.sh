#!/usr/bin/env bash
# vemo's reproducible runs in a real X server, checked pixel for pixel
# against vemo-sim:
#
# 1. On the real clock with --record, stopped by --frames, resized once
#    while it may still run and once after it stopped: vemo-sim --replay of
#    the record draws exactly what the window shows at the end.
# 2. With --seed and --frame-ms: the window's last frame is exactly vemo-sim's
#    picture of the same seed, client area and frame clock.
#
# There is no window manager, so the client area holds exactly the frame's
# pixels, at the window's left edge below the menu bar.
#
# usage: reproducible-e2e.sh VEMO VEMO_SIM
set -euo pipefail
vemo=$1
sim=$2

source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
window_begin reproducible_e2e
need_tools Xvfb xdotool xwininfo import convert compare identify timeout

start_private_qt_display 1024x768x24

# Starts vemo with the given options and sets $main to its window.
start_vemo() {
  start_program vemo "$vemo" "$@"
  main=$(find_window vemo 10)
  [ -n "$main" ] || fail "no window named vemo appeared for vemo $*"
}

# -- 1. A recorded run on the real clock -----------------------------------
frames=6000
start_vemo --frames "$frames" --record "$work/run.txt"
# A resize that may fall into the run or after it; either way it is in the record.
xdotool windowsize "$main" 440 420
wait_for 60 record_has_frames "$work/run.txt" "$frames" ||
  fail "the record holds $(record_frames "$work/run.txt") frames after 60 s, not $frames"
# A resize after the limit: the window redraws the last world at the new size.
xdotool windowsize "$main" 380 430
wait_for 10 grep -q '^size 380 ' "$work/run.txt" || fail "the resize after the limit is not recorded"
# Once its last frame is recorded, the window shows it (when the window
# system gets round to it) and nothing changes.
read -r _ _ _ seed _ client_width client_height <"$work/run.txt"
step "recorded $(record_frames "$work/run.txt") frames of seed $seed, first client area ${client_width}x${client_height}"
"$sim" --replay "$work/run.txt" --png "$work/replay.png" >/dev/null
wait_for 10 window_shows "$work/replay.png" "$main" ||
  fail "the replay differs from the window in $different pixels (the record: $(grep -c . "$work/run.txt") lines)"
step "vemo-sim --replay draws the window's last frame exactly"
stop_program

# -- 2. A fixed seed and frame clock ---------------------------------------
start_vemo --seed 5 --frame-ms 16 --frames 120
"$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
  --png "$work/expected.png" >/dev/null
# 120 frames at 16 ms take about two seconds; the picture then stays.
wait_for 30 window_shows "$work/expected.png" "$main" ||
  fail "after 30 s the window still differs from vemo-sim's picture in $different pixels"
step "vemo --seed 5 --frame-ms 16 --frames 120 shows vemo-sim's picture exactly"
stop_program
