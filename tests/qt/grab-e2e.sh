#!/usr/bin/env bash
# vemo --controls in a real X server, its balls taken by the mouse as a user
# takes them, and the run checked pixel for pixel against vemo-sim:
#
# 1. Without controls, the client area's size and place (under the menu bar).
# 2. With --controls --seed 5 --frame-ms 16, paused at frame 10: a ball is
#    found in vemo-sim's replay of the run saved there.
# 3. It is pressed, and Escape lets it go before the button does.
# 4. It is pressed again, dragged a frame at a time and let go; the run
#    resumes for a while and pauses.
# 5. Save run holds the grab and the drop, then the grab, the moves and the
#    release; vemo-sim --replay of it draws exactly the screen, which is not
#    the picture of the same frames without the hands.
# 6. A press with the controls off leaves the run the plain program's.
# 7. `vemo FILE` opens the fixed run with hands at its last frame, with no
#    box (its checkpoints agree): saved,
#    its last checkpoint is the file's, and vemo-sim draws it as the window
#    does.
# 8. At a fractional scale (QT_SCALE_FACTOR 1.5) a press takes the ball
#    under it: the pointer is in the client area's logical pixels, the
#    ones the frame is drawn in.
#
# usage: grab-e2e.sh VEMO VEMO_SIM RUNS_FOLDER
set -euo pipefail
vemo=$1
sim=$2
runs=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
window_begin grab_e2e
need_tools Xvfb xdotool xwininfo import convert compare identify timeout python3

start_private_qt_display 1024x768x24

# -- 1. The client area without controls -------------------------------------
measure_client_area "$vemo"

# -- 2. Paused at frame 10 -------------------------------------------------------
start_program vemo "$vemo" --controls --seed 5 --frame-ms 16
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared for vemo --controls"

# Saves the run as it stands to $work/NAME.txt, through Ctrl+S and the dialog.
save_run() {
  rm -f "$work/$1.txt"
  press_keys "$main" ctrl+s
  answer_file_dialog "Save run" "$work/$1.txt"
  wait_for 10 test -s "$work/$1.txt" || fail "Save run wrote no $work/$1.txt"
}

# A ball of the last frame of a saved run without hands, as vemo-sim
# replays it (its lines of the world leave the hands out), well
# inside the client area and drawn over by no other: "X Y INDEX", its centre
# in the client area's pixels (the world's centre is the area's, +x to the
# left, +y up) and its place in the list, the one a grab names.
ball_to_take() {
  "$sim" --replay "$1" | tail -n 1 | python3 -c '
import json, sys
width, height = int(sys.argv[1]), int(sys.argv[2])
balls = json.loads(sys.stdin.read())["balls"]
def under(x, y):
    for i in reversed(range(len(balls))):
        bx, by, _, _, r = balls[i]
        if (x - bx) ** 2 + (y - by) ** 2 <= r * r:
            return i
for i, (x, y, _, _, r) in enumerate(balls):
    cx, cy = width // 2 - round(x), height // 2 - round(y)
    margin = r + 40
    if (r >= 10 and margin <= cx < width - margin and margin <= cy < height - margin
            and under(width // 2 - cx, height // 2 - cy) == i):
        print(cx, cy, i)
        break
' "$width" "$height"
}

# Moves the pointer to X, Y of the client area.
point_at() {
  xdotool mousemove --window "$main" "$1" $((top + $2)) || fail "could not move the pointer"
}

sleep 0.5
press_keys "$main" space Home  # paused, at frame 0
for ((i = 0; i < 10; i++)); do xdotool key Right; done
save_run before
read -r x y ball < <(ball_to_take "$work/before.txt") || fail "no ball at frame 10 to take"
step "frame 10: ball $ball at $x, $y of the client area"

# -- 3. Escape ----------------------------------------------------------------------
# The ball stops where the hand held it, which is where it was: the second
# press below finds it there again.
focus_window "$main"
point_at "$x" "$y"
xdotool mousedown 1
xdotool key Right Escape Right
xdotool mouseup 1
step "pressed ball $ball and let it go with Escape"

# -- 4. A drag ------------------------------------------------------------------------
xdotool mousedown 1
xdotool key Right
for offset in 15 30 45; do
  point_at $((x - offset)) $((y - offset / 3))
  xdotool key Right
done
xdotool mouseup 1
xdotool key Right space  # a frame for the throw, then running
sleep 0.5
xdotool key space
step "took it again, dragged it 45 pixels to the left and let go; ran on for a while"

# -- 5. What the run kept -------------------------------------------------------------
save_run saved
lines=$(grep -oE '^(grab|move|release|drop) ' "$work/saved.txt" | tr -d '\n' || true)
[[ "$lines" =~ ^grab\ drop\ grab\ (move\ )+release\ $ ]] ||
  fail "the saved run's pointer lines are \"$lines\", not a grab and a drop, then a grab, moves and a release"
step "the saved run: $lines"
"$sim" --replay "$work/saved.txt" --png "$work/replay.png" >/dev/null
window_area_shows "$work/replay.png" "$main" 0 "$top" ||
  fail "vemo-sim --replay of the saved run differs from the screen in $different pixels"
frames=$(record_frames "$work/saved.txt")
"$sim" --seed 5 --frame-ms 16 --frames "$frames" --size "${width}x${height}" \
  --png "$work/untouched.png" >/dev/null
untouched=$(compare -metric AE "$work/replay.png" "$work/untouched.png" null: 2>&1) || true
[ "$untouched" != 0 ] || fail "the hands changed nothing: the picture is the plain run's"
step "vemo-sim --replay draws the screen exactly, $untouched pixels away from the run without hands"
send_close_request "$main"
wait_for_exit 10
[ "$exit_status" -eq 0 ] || fail "vemo --controls ended with exit code $exit_status"

# -- 6. Without controls ----------------------------------------------------------------
# A press and a drag across the middle while the balls fall, where most of
# them pass: the run stays the plain program's.
start_program vemo "$vemo" --seed 5 --frame-ms 16 --frames 120
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared without controls"
focus_window "$main"
point_at $((width / 2)) $((height / 2))
xdotool mousedown 1
for offset in 10 20 30 40; do
  point_at $((width / 2 - offset)) $((height / 2 + offset))
  sleep 0.1
done
xdotool mouseup 1
"$sim" --seed 5 --frame-ms 16 --frames 120 --size "${width}x${height}" \
  --png "$work/plain-120.png" >/dev/null
wait_for 10 window_shows "$work/plain-120.png" "$main" ||
  fail "without controls a press and a drag changed the run ($different pixels differ)"
step "without controls a press and a drag change nothing"
send_close_request "$main"
wait_for_exit 10
[ "$exit_status" -eq 0 ] || fail "vemo ended with exit code $exit_status"

# -- 7. The fixed run with hands, opened from the command line -------------------------
fixed="$runs/interaction-seed-5.vemorun"
start_program vemo "$vemo" "$fixed"
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared for vemo $fixed"
# Its last frame as the window shows it, redrawn in the window's client
# area: the record's last frame, then a size line.
last=$(grep -n '^[0-9][0-9]*$' "$fixed" | tail -n 1 | cut -d: -f1)
sed "${last}a size $width $height" "$fixed" >"$work/fixed-in-window.vemorun"
"$sim" --replay "$work/fixed-in-window.vemorun" --png "$work/fixed.png" >/dev/null
wait_for 10 window_area_shows "$work/fixed.png" "$main" 0 "$top" ||
  fail "vemo $fixed does not show its last frame ($different pixels differ)"
# Its checkpoints agree: good news, which the status line carries, and no
# box. A box would have been mapped before the picture it follows.
! find_box || fail "opening the fixed run, whose checkpoints agree, showed a box"
# Saved as it is shown: its last checkpoint is the hash the status line shows,
# and the window's own client area, a little lower than the run's, follows
# its last frame.
save_run reopened
expected=$(grep '^check ' "$fixed" | tail -n 1)
shown=$(grep '^check ' "$work/reopened.txt" | tail -n 1)
[ "$shown" = "$expected" ] || fail "the opened run shows \"$shown\", the file holds \"$expected\""
"$sim" --replay "$work/reopened.txt" --png "$work/reopened.png" >/dev/null
window_area_shows "$work/reopened.png" "$main" 0 "$top" ||
  fail "vemo $fixed differs from vemo-sim --replay in $different pixels"
step "vemo FILE opened the fixed run with hands: $shown, the picture exactly vemo-sim's"
send_close_request "$main"
wait_for_exit 10
[ "$exit_status" -eq 0 ] || fail "vemo $fixed ended with exit code $exit_status"

# -- 8. At a fractional scale -------------------------------------------------------------
factor=1.5
# Screen pixels of X logical ones.
scaled() { awk -v f="$factor" -v x="$1" 'BEGIN { print int(x * f + 0.5) }'; }
QT_SCALE_FACTOR=$factor start_program vemo "$vemo" --seed 5 --frame-ms 16 --frames 1 \
  --record "$work/scaled-plain.txt"
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared at scale $factor"
wait_for 10 record_has_frames "$work/scaled-plain.txt" 1 || fail "vemo recorded no frame at scale $factor"
read -r _ _ _ _ _ width height <"$work/scaled-plain.txt"
read -r _ _ _ plain_height < <(window_geometry "$main")
# The menu bar may end in the middle of a screen pixel: the client area's
# first whole row.
scaled_top=$((plain_height - $(awk -v f="$factor" -v h="$height" 'BEGIN { print int(h * f) }')))
stop_program

QT_SCALE_FACTOR=$factor start_program vemo "$vemo" --controls --seed 5 --frame-ms 16
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared for vemo --controls at scale $factor"
sleep 0.5
press_keys "$main" space Home
for ((i = 0; i < 10; i++)); do xdotool key Right; done
save_run scaled-before
read -r x y ball < <(ball_to_take "$work/scaled-before.txt") || fail "no ball at frame 10 to take"
focus_window "$main"
xdotool mousemove --window "$main" "$(scaled "$x")" $((scaled_top + $(scaled "$y")))
xdotool mousedown 1 key Right mouseup 1 key Right
save_run scaled
taken=$(awk '$1 == "grab" { print $4 }' "$work/scaled.txt")
[ "$taken" = "$ball" ] ||
  fail "at scale $factor a press on ball $ball at $x, $y took \"$taken\""
step "scale $factor: a press at $x, $y (logical pixels) took ball $ball"
send_close_request "$main"
wait_for_exit 10
[ "$exit_status" -eq 0 ] || fail "vemo --controls at scale $factor ended with exit code $exit_status"
