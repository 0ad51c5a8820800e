#!/usr/bin/env bash
# vemo at a fractional scale (QT_SCALE_FACTOR 1.25, 1.5 and 2, on Xvfb): a
# --seed 5 --frame-ms 16 --frames 120 run records the unscaled client area,
# the one an unscaled run records, and every pixel of its client area on
# the screen has one of the colours of vemo-sim's picture of that run:
# enlarged by whole pixels, never blended. At 2 the client area is that
# picture with every pixel doubled, exactly.
#
# usage: scaling-e2e.sh VEMO VEMO_SIM CHECK_SCREENSHOT
set -euo pipefail
vemo=$1
sim=$2
check=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
window_begin scaling_e2e
need_tools Xvfb xdotool xwininfo import convert compare identify timeout

start_private_qt_display 1280x1024x24

# Runs the fixed run at scale factor FACTOR and sets $main, $client (the
# recorded client area) and the window's size on the screen.
run_at() {
  local factor=$1
  rm -f "$work/run.txt"
  QT_SCALE_FACTOR=$factor start_program vemo "$vemo" --seed 5 --frame-ms 16 --frames 120 \
    --record "$work/run.txt"
  main=$(find_window vemo 30)
  [ -n "$main" ] || fail "no window named vemo appeared at scale $factor"
  wait_for 30 record_has_frames "$work/run.txt" 120 || fail "scale $factor: no 120 frames recorded"
  sleep 0.5
  read -r _ _ _ _ _ client_width client_height <"$work/run.txt"
  client="${client_width}x${client_height}"
  read -r _ _ window_width window_height < <(window_geometry "$main")
}

# Whether every pixel of the client area on the screen has one of the
# colours of vemo-sim's picture.
colours_kept() {
  screenshot "$work/shot.png" "$main"
  "$check" --colours "$work/expected.png" "$work/shot.png" 0 $((window_height - shown_height)) \
    "$shown_width" "$shown_height" >"$work/colours.log" 2>&1
}

run_at 1
unscaled=$client
stop_program
"$sim" --seed 5 --size "$unscaled" --frames 120 --frame-ms 16 --png "$work/expected.png" >/dev/null
step "unscaled: client area $unscaled"

for factor in 1.25 1.5 2; do
  run_at "$factor"
  [ "$client" = "$unscaled" ] ||
    fail "scale $factor: the record names a $client client area, not the unscaled $unscaled"
  # The client area's whole rows and columns on the screen: it starts below
  # the menu bar, which may end in the middle of a screen pixel.
  read -r shown_width shown_height < <(awk -v f="$factor" -v w="$client_width" -v h="$client_height" \
    'BEGIN { print int(w * f), int(h * f) }')
  [ "$window_width" = "$shown_width" ] ||
    fail "scale $factor: the window is $window_width pixels wide, not $shown_width"
  # Until the window has drawn its last frame, which on a busy machine may
  # come after the record has it.
  wait_for 10 colours_kept ||
    { cat "$work/colours.log" >&2; fail "scale $factor: the client area is blended"; }
  if [ "$factor" = 2 ]; then
    # Twice the size of a 96-DPI screen's pixels: 192 DPI.
    "$check" --scale "$work/expected.png" 192 "$work/doubled.png" >/dev/null
    wait_for 10 window_shows "$work/doubled.png" "$main" ||
      fail "scale 2: the client area differs from vemo-sim's picture doubled in $different pixels"
    step "scale 2: the client area is vemo-sim's picture with every pixel doubled"
  fi
  step "scale $factor: window ${window_width}x${window_height}, the record names $client, no pixel blended"
  stop_program
done
