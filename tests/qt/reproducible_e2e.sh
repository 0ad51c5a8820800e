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
# usage: reproducible_e2e.sh VEMO VEMO_SIM
set -euo pipefail
vemo=$1
sim=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in Xvfb xdotool xwininfo import convert compare timeout; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/packages/qt.txt lists it)"
done

work=$(mktemp -d)
xvfb_pid=
vemo_pid=
stop_vemo() {
  if [ -n "$vemo_pid" ]; then
    kill "$vemo_pid" 2>/dev/null || true
    wait "$vemo_pid" 2>/dev/null || true
  fi
  vemo_pid=
}
cleanup() {
  stop_vemo
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -s "$work/vemo.log" ]; then
    echo "-- vemo's output:"
    cat "$work/vemo.log"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$(dirname "${BASH_SOURCE[0]}")/../private_xvfb.sh"
start_private_qt_display 1024x768x24
echo "-- Xvfb on $DISPLAY"

# Starts vemo with the given options and sets $main to its window.
start_vemo() {
  "$vemo" "$@" >>"$work/vemo.log" 2>&1 &
  vemo_pid=$!
  main=$(timeout 10 xdotool search --sync --onlyvisible --name '^vemo$' 2>/dev/null | head -n 1 || true)
  [ -n "$main" ] || fail "no window named vemo appeared for vemo $*"
}

# Retries a command every 0.2 s for at most $1 seconds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# True when the screen shows PICTURE.png as the window's client area: the
# picture's size, at the window's left edge, ending at its bottom edge.
shows() {
  local picture=$1 size width height
  size=$(identify -format '%wx%h' "$picture")
  width=${size%x*}
  height=${size#*x}
  local info wx wy wh
  info=$(xwininfo -id "$main")
  wx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  wy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  wh=$(awk '/Height:/ {print $2}' <<<"$info")
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "${size}+${wx}+$((wy + wh - height))" +repage "$work/client.png"
  different=$(compare -metric AE "$work/client.png" "$picture" null: 2>&1) || true
  [ "$different" = 0 ]
}

frame_lines() { grep -c '^[0-9][0-9]*$' "$1" || true; }
has_frames() { [ "$(frame_lines "$1")" -ge "$2" ]; }

# -- 1. A recorded run on the real clock -----------------------------------
frames=6000
start_vemo --frames "$frames" --record "$work/run.txt"
# A resize that may fall into the run or after it; either way it is in the record.
xdotool windowsize "$main" 440 420
wait_for 60 has_frames "$work/run.txt" "$frames" ||
  fail "the record holds $(frame_lines "$work/run.txt") frames after 60 s, not $frames"
# A resize after the limit: the window redraws the last world at the new size.
xdotool windowsize "$main" 380 430
wait_for 10 grep -q '^size 380 ' "$work/run.txt" || fail "the resize after the limit is not recorded"
# Once its last frame is recorded, the window shows it and nothing changes.
sleep 0.5
read -r _ _ _ seed _ client_width client_height <"$work/run.txt"
echo "-- recorded $(frame_lines "$work/run.txt") frames of seed $seed, first client area ${client_width}x${client_height}"
"$sim" --replay "$work/run.txt" --png "$work/replay.png" >/dev/null
shows "$work/replay.png" ||
  fail "the replay differs from the window in $different pixels (the record: $(grep -c . "$work/run.txt") lines)"
echo "-- vemo-sim --replay draws the window's last frame exactly"
stop_vemo

# -- 2. A fixed seed and frame clock ---------------------------------------
start_vemo --seed 5 --frame-ms 16 --frames 120
"$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
  --png "$work/expected.png" >/dev/null
# 120 frames at 16 ms take about two seconds; the picture then stays.
wait_for 30 shows "$work/expected.png" ||
  fail "after 30 s the window still differs from vemo-sim's picture in $different pixels"
echo "-- vemo --seed 5 --frame-ms 16 --frames 120 shows vemo-sim's picture exactly"
stop_vemo
