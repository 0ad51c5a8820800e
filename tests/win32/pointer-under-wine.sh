#!/usr/bin/env bash
# vemo.exe's mouse under Wine, driven like a user on a private X server: at
# 96 and at 144 DPI (Wine's LogPixels, one private prefix each, the second
# enlarging the frame unevenly, some pixels to two screen pixels and some
# to one) a --controls --seed 5 --frame-ms 16 run paused at frame 20 has a
# ball dragged by real input: pressed at the screen pixel nearest its
# centre the status line says it is held, three moves with a step after
# each carry it, and the button's release throws it. Save run (Ctrl+S)
# writes the grab at the world point of that screen pixel as the picture's
# enlargement places it, a move at each of the three boundaries and the
# release, and vemo-sim replays the saved run to the window's picture (at
# 144 DPI enlarged by the very function vemo.exe uses).
#
# Back at frame 20 the ball is taken again and Escape lets it go without a
# throw; taken once more, a file dialog that takes the focus (Ctrl+O) lets
# it go too; the saved run then holds the two drops, and still replays to
# the window's picture.
#
# The fixed run with hands in it (tests/lib/runs), opened as `vemo.exe
# FILE`: the status line shows its last frame with the hash of its last
# checkpoint and, in no box, that its checkpoints agree; stepped back to the
# one before, that one's hash.
#
#   bash tests/win32/pointer-under-wine.sh VEMO_EXE VEMO_SIM CHECK_SCREENSHOT
#
# CHECK_SCREENSHOT is the Linux build's vemo_check_screenshot (--scale).
# The status line and the picture's place are read through read_controls.c.
# Needs what run-under-wine.sh needs.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 VEMO_EXE VEMO_SIM CHECK_SCREENSHOT" >&2; exit 2; }
exe=$(realpath "$1")
sim=$(realpath "$2")
check=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
runs_dir=$(cd "$here/../lib/runs" && pwd)

source "$here/../lib/window.sh"
source "$here/../lib/wine.sh"
window_begin pointer-under-wine
need_tools convert compare identify python3
build_read_controls
show_on_failure "$work/read.log"
start_wine "$exe" 1024x768x24 "$work/prefix-96"
timeout 120 wineserver -k || true

status() { read_controls text status; }
status_is() { [[ "$(status)" =~ $1 ]]; }
expect_status() {
  wait_for 20 status_is "$1" || fail "$dpi DPI, $2: the status line reads \"$(status)\", not /$1/"
}

# Steps one frame forward (Right, to the window with the keyboard focus)
# and waits for frame N.
step_to() {
  xdotool key Right
  expect_status "^frame $1 " "a step to frame $1"
}

# A length of 96-DPI pixels on the screen and back, rounded to nearest as
# vemo.exe rounds them (scaled_picture.h).
scaled() { echo $(((2 * $1 * dpi + 96) / 192)); }
unscaled() { echo $(((2 * $1 * 96 + dpi) / (2 * dpi))); }

# The picture's place on the screen, and the frame's size in 96-DPI pixels.
read_picture() {
  read -r picture_x picture_y picture_width picture_height < <(read_controls place picture)
  frame_width=$(unscaled "$picture_width")
  frame_height=$(unscaled "$picture_height")
}

# Chooses a ball of the world that the last line of JSON_LINES (vemo-sim's
# or a replay's) holds: the widest whose centre is no other ball's, well
# inside the box. Sets `ball` to its place in the list, `press_x` and
# `press_y` to the screen pixel of the picture nearest its centre, and
# `world_x` and `world_y` to the world point of that pixel: the picture's
# pixel under it, to a fraction, as the enlargement chose it (its centre
# (p + 1/2) * frame / screen, less the half pixel from a pixel's edge to
# its centre), taken from the frame's centre with +x to the left and +y up.
choose_ball() {
  read -r ball press_x press_y world_x world_y < <(tail -n 1 "$1" | python3 -c '
import json, sys
fw, fh, sw, sh = map(int, sys.argv[1:5])
balls = json.load(sys.stdin)["balls"]
cx, cy = fw // 2, fh // 2
def inside(point, b):
    return (point[0] - b[0]) ** 2 + (point[1] - b[1]) ** 2 <= b[4] ** 2
def source(p, screen, frame):
    return (2 * p + 1) * frame / (2 * screen) - 0.5
def nearest(at, screen, frame):
    return round((at + 0.5) * screen / frame - 0.5)
best = None
for i, b in enumerate(balls):
    margin = b[4] + 60
    if abs(b[0]) > cx - margin or abs(b[1]) > cy - margin:
        continue
    if any(inside(b, o) for o in balls[i + 1:]):
        continue
    if best is None or b[4] > balls[best][4]:
        best = i
b = balls[best]
px = nearest(cx - b[0], sw, fw)
py = nearest(cy - b[1], sh, fh)
print(best, px, py, cx - source(px, sw, fw), cy - source(py, sh, fh))
' "$frame_width" "$frame_height" "$picture_width" "$picture_height")
  [ -n "$ball" ] || fail "$dpi DPI: no ball to take in $1"
}

# Presses the primary button at (press_x, press_y) of the picture, and
# waits for the status line to say it holds ball BALL (the chosen one
# unless given: a ball is named by its place in the list when taken, and
# the list is kept in order of height).
press_ball() {
  focus_window "$main"
  xdotool mousemove $((picture_x + press_x)) $((picture_y + press_y)) mousedown 1
  expect_status " holding ball ${1:-$ball}  paused\$" "the press at $press_x,$press_y"
}

# Saves the run through the file dialog into FILE.
save_run() {
  xdotool key ctrl+s
  answer_file_dialog "Save run" "$(winepath -w "$1")"
  wait_for 10 test -s "$1" || fail "$dpi DPI: Save run wrote nothing"
  "$sim" --verify "$1" >/dev/null || fail "$dpi DPI: vemo-sim --verify: $("$sim" --verify "$1" 2>&1)"
}

# True when vemo-sim's replay of SAVED, enlarged for the density, is the
# window's picture pixel for pixel.
replay_shown() {
  "$sim" --replay "$1" --png "$work/replay.png" >"$work/replay.jsonl"
  "$check" --scale "$work/replay.png" "$dpi" "$work/replay-$dpi.png" >/dev/null ||
    fail "$dpi DPI: could not scale vemo-sim's replay"
  local window_x window_y
  read -r window_x window_y _ _ < <(window_geometry "$main")
  wait_for 10 window_area_shows "$work/replay-$dpi.png" "$main" $((picture_x - window_x)) \
    $((picture_y - window_y))
}

# True when SAVED has exactly the lines of KINDS (a pattern such as
# "grab|drop") given, by kind, frame and pointer, in their order.
pointer_lines_are() {
  diff <(grep -E "^($2) " "$1" | awk '{ print $1, $2, $3 }') <(printf '%s\n' "${@:3}") \
    >"$work/lines.diff"
}

for dpi in 96 144; do
  if [ "$dpi" != 96 ]; then
    cp -a "$work/prefix-96" "$work/prefix-$dpi"
    export WINEPREFIX="$work/prefix-$dpi"
    at_exit "WINEPREFIX='$WINEPREFIX' timeout 20 wineserver -k >/dev/null 2>&1"
  fi
  wine_dpi "$dpi"
  start_vemo --controls --seed 5 --frame-ms 16
  expect_status '^frame [0-9]+ ' "the first frames"
  press_keys "$main" space shift+r
  expect_status '^frame 0 .* seed 5 .* paused$' "Space and Shift+R"
  press_keys "$main" --delay 40 $(printf 'Right %.0s' $(seq 20))
  expect_status '^frame 20 .* paused$' "20 steps"
  read_picture
  [ "$picture_width" = "$(scaled "$frame_width")" ] || fail "$dpi DPI: the picture is $picture_width wide"
  "$sim" --seed 5 --frame-ms 16 --frames 21 --size "${frame_width}x${frame_height}" \
    >"$work/frame-20.jsonl"
  choose_ball "$work/frame-20.jsonl"
  step "$dpi DPI: frame 20 of a ${frame_width}x${frame_height} frame in a ${picture_width}x${picture_height} picture; ball $ball at screen pixel $press_x,$press_y, world $world_x,$world_y"

  # ---- a drag and a throw
  press_ball
  for frame in 21 22 23; do
    xdotool mousemove $((picture_x + press_x + 9 * (frame - 20))) \
      $((picture_y + press_y - 5 * (frame - 20)))
    step_to "$frame"
    status_is " holding ball $ball " || fail "$dpi DPI: ball $ball not held at frame $frame: $(status)"
  done
  xdotool mouseup 1
  expect_status "^frame 23 .* hash [0-9a-f]+  paused\$" "the release"
  step_to 24
  step_to 25
  saved=$work/thrown-$dpi.txt
  save_run "$saved"
  pointer_lines_are "$saved" 'grab|move|release|drop' "grab 21 0" "move 21 0" "move 22 0" "move 23 0" "release 24 0" ||
    fail "$dpi DPI: the saved run's pointer lines: $(cat "$work/lines.diff")"
  read -r _ _ _ grabbed x y < <(grep '^grab ' "$saved")
  [ "$grabbed" = "$ball" ] || fail "$dpi DPI: the saved run grabs ball $grabbed, not $ball"
  # The record keeps coordinates as hexadecimal floats; within a float's
  # rounding of the point computed here.
  python3 -c 'import sys; x, y = map(float.fromhex, sys.argv[1:3]); wx, wy = map(float, sys.argv[3:])
sys.exit(abs(x - wx) > 1e-3 or abs(y - wy) > 1e-3)' "$x" "$y" "$world_x" "$world_y" ||
    fail "$dpi DPI: the grab is at $x,$y, not at the pressed pixel's $world_x,$world_y"
  replay_shown "$saved" || fail "$dpi DPI: vemo-sim's replay of the thrown ball differs in $different pixels"
  step "$dpi DPI: ball $ball taken at $world_x,$world_y, carried over three frames and thrown: vemo-sim replays it to the window's picture"

  # ---- Escape, and the focus lost to a file dialog: let go without a throw
  xdotool key $(printf 'Left %.0s' $(seq 5))
  expect_status '^frame 20 .* paused$' "5 steps back"
  press_ball
  xdotool key Escape
  expect_status "^frame 20 .* hash [0-9a-f]+  paused\$" "Escape"
  xdotool mouseup 1
  step_to 21
  press_ball '[0-9]+'
  xdotool key ctrl+o
  dialog=$(find_window "Open run" 20)
  [ -n "$dialog" ] || fail "$dpi DPI: Ctrl+O opened no dialog"
  expect_status "^frame 21 .* hash [0-9a-f]+  paused\$" "the focus lost to the file dialog"
  xdotool mouseup 1
  press_keys "$dialog" Escape
  window_gone "Open run" 20 || fail "$dpi DPI: Escape left the file dialog open"
  step_to 22
  saved=$work/dropped-$dpi.txt
  save_run "$saved"
  # Wine may follow a press with a move to where it was: moves aside.
  pointer_lines_are "$saved" 'grab|release|drop' "grab 21 0" "drop 21 0" "grab 22 0" "drop 22 0" ||
    fail "$dpi DPI: the saved run's pointer lines after Escape and the dialog: $(cat "$work/lines.diff")"
  replay_shown "$saved" || fail "$dpi DPI: vemo-sim's replay of the dropped ball differs in $different pixels"
  step "$dpi DPI: Escape and the file dialog's focus dropped ball $ball; vemo-sim replays it to the window's picture"
  end_vemo
  timeout 120 wineserver -k || true
done
# ---- the fixed run with hands in it, opened from the command line
export WINEPREFIX="$work/prefix-96"
dpi=96
fixture=$runs_dir/interaction-seed-5.vemorun
read -r _ last_frame last_hash < <(grep '^check ' "$fixture" | tail -n 1)
read -r _ earlier_frame earlier_hash < <(grep '^check ' "$fixture" | tail -n 2 | head -n 1)
checks=$(grep -c '^check ' "$fixture")
start_vemo "$(winepath -w "$fixture")"
# Its checkpoints are verified on the way, and the status line says so, in
# no box, until the steps back.
expect_status "^frame $last_frame .* hash $last_hash(  holding .*)?  paused  .*: exact: $checks of $checks checkpoints agree\$" \
  "vemo.exe FILE"
press_keys "$main" --delay 10 $(printf 'Left %.0s' $(seq $((last_frame - earlier_frame))))
expect_status "^frame $earlier_frame .* hash $earlier_hash(  holding .*)?  paused\$" \
  "$((last_frame - earlier_frame)) steps back in the opened run"
end_vemo
step "vemo.exe FILE opened the fixed run with hands at frame $last_frame, hash $last_hash; back at frame $earlier_frame, hash $earlier_hash"
echo "Wine pointer run passed in ${SECONDS} s"
