#!/usr/bin/env bash
# vemo.exe's controls under Wine, driven like a user on a private X server.
#
# Without --controls the control keys do nothing: a --frames 60 run keeps
# its 60 recorded frames and vemo-sim's picture, no file dialog opens, and
# the window has no View menu.
#
# With --controls --seed 5 --frame-ms 16: Space pauses, Shift+R starts the
# same run again from frame 0, Right and "." step forward to frame 30, where
# the status line shows the run's time (0.480 s) and the fixed record's
# hash; there A and View, Trails draw vemo-sim's picture of that frame with
# --arrows --trails, the View menu's check marks (read off its popup)
# following, and A and T take them away again. Left and "," step back to
# frame 20; at each the picture equals vemo-sim's of that frame. Ctrl+S
# saves the run through the file dialog (a name typed, then Enter): the
# record is the fixed record's first frames, and vemo-sim replays it to the
# screen. Ctrl+E, the Save numbers button and File, Save numbers each save
# the bytes vemo-sim --replay --csv writes of that saved run, and File, Save
# table of balls vemo-sim's --balls-csv. G shows the
# graph right below the picture, the window growing by it and the picture
# keeping its size and place: the legend (each series' name, a square of
# its colour before it), the shown frame's numbers as vemo-sim's --csv row
# of that frame reads rounded (and as the status line ends), and the
# strip, its columns those of the kept frames 0 to 30 in the energies'
# colours, its cursor at frame 20;
# clicks and a drag on it show the frames of the columns under the mouse
# (the picture vemo-sim's, the graph cut back to the frame, the numbers
# the frame's), and View, Graph hides it, the window as it was. I marks frame 12 (the Mark clip start button shows it pressed)
# and, back at frame 20, Ctrl+G saves the clip through its file dialog: its
# pictures are vemo-sim's of frames 12 to 20 of the saved run, at the clip
# clock's times (tests/tools/check-clip.py, through Pillow), and its bytes
# those of vemo-sim's clip of the saved run; the Mark clip
# start button clears the mark, and the Save clip button then saves frames 0
# to 20; the File menu's Mark clip start and Save clip save frame 20 alone. Ctrl+O opens the fixed record: frame 120, paused, with its hash;
# stepped back to 30, that frame's hash. A file that is no record is refused
# in a message box and the run stays as it was; Space then resumes it.
# --graph starts with the graph shown as G shows it, its View item
# checked. The buttons step as their keys do, Space on a focused button toggles the
# pause once, Home and End on the timeline show the first and last frames,
# + and - set the speed that the choice box shows, the Restart button
# restarts the same run with Shift held and a new seed without, and
# --record writes the run as Save run does when the program ends. The speed
# choice is named "Speed" by the label before it.
#
# On the real clock, where the picture repaints all the time, the timeline
# follows the running run: it stands at the frame shown, its end the last
# frame, and its thumb is painted there (as it looks once paused), not left
# where it was when the run began; paused, it stands at the frame shown.
# The window hands the keyboard on to the timeline: Home scrubs to frame 0.
#
# The status line and the picture's place are read through a small Windows
# program of this test (read_controls.c, built here with MinGW-w64): text
# cannot be read off a screenshot.
#
#   bash tests/win32/controls-under-wine.sh VEMO_EXE VEMO_SIM
#
# Needs what run-under-wine.sh needs.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 VEMO_EXE VEMO_SIM" >&2; exit 2; }
exe=$(realpath "$1")
sim=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
runs_dir=$(cd "$here/../lib/runs" && pwd)
fixed=$runs_dir/seed-5-frame-ms-16.txt
hash_at() { awk -v frame="$1" '$1 == frame { print $2 }' "$runs_dir/seed-5-frame-ms-16.hashes"; }

source "$here/../lib/window.sh"
source "$here/../lib/wine.sh"
window_begin controls-under-wine
need_tools convert compare identify
build_read_controls
start_wine "$exe"

# The status line as vemo.exe shows it, and its fields.
status() { read_controls text status; }
shown_frame() { status | awk '$1 == "frame" { print $2 }'; }
shown_hash() { status | sed -n 's/.* hash \([0-9a-f]*\).*/\1/p'; }
status_is() { [[ "$(status)" =~ $1 ]]; }
expect_status() {
  wait_for 20 status_is "$1" || fail "$2: the status line reads \"$(status)\", not /$1/"
}

# True when the picture area shows PICTURE pixel for pixel.
picture_shows() {
  import -window root -depth 8 "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "${picture_width}x${picture_height}+${picture_x}+${picture_y}" \
    +repage "$work/picture.png"
  different=$(compare -metric AE "$work/picture.png" "$1" null: 2>&1) || true
  [ "$different" = 0 ]
}

# Frame K of the seed-5 16-ms run, as vemo-sim draws it, is the picture.
expect_frame_picture() {
  "$sim" --seed 5 --frame-ms 16 --frames $(($1 + 1)) --size "${picture_width}x${picture_height}" \
    --png "$work/frame-$1.png" >/dev/null
  wait_for 10 picture_shows "$work/frame-$1.png" ||
    fail "frame $1: the picture differs from vemo-sim's in $different pixels"
}

# Types KEYS into the main window one at a time, as a user would.
keys() { press_keys "$main" --delay 40 "$@"; }

# ---- without --controls
record=$work/plain.txt
start_vemo --seed 5 --frame-ms 16 --frames 60 --record "$(winepath -w "$record")"
wait_for 60 record_has_frames "$record" 60 || fail "the record does not hold 60 frames after 60 s"
read -r _ _ _ _ _ plain_width plain_height <"$record"
keys space Left Right comma period minus plus r R ctrl+s ctrl+o a t g n ctrl+e
# The About box, asked for after them, comes up once they have been handled.
about_box_round_trip "$main" alt+question 20
has_no_window "Save run" && has_no_window "Open run" && has_no_window "Save numbers" ||
  fail "a key opened a file dialog without --controls"
no_menu_opens v 2
! wine "$work/read_controls.exe" text status >/dev/null 2>&1 || fail "controls shown without --controls"
[ "$(record_frames "$record")" = 60 ] || fail "without --controls the keys stepped frames"
"$sim" --seed 5 --frame-ms 16 --frames 60 --size "${plain_width}x${plain_height}" \
  --png "$work/plain.png" >/dev/null
window_shows "$work/plain.png" "$main" frame ||
  fail "without --controls the keys changed the picture ($different pixels)"
end_vemo
step "without --controls the keys change nothing and the window has no controls nor View menu"

# ---- with --controls
record=$work/controlled.txt
start_vemo --controls --seed 5 --frame-ms 16 --record "$(winepath -w "$record")"
wait_for 60 status_is '^frame [0-9]+ ' || fail "no status line: $(cat "$work/read.log")"
read -r picture_x picture_y picture_width picture_height < <(read_controls place picture)
[ "${picture_width}x${picture_height}" = 384x341 ] ||
  fail "the picture is ${picture_width}x${picture_height}, not the default 384x341"
step "controls up; the picture is ${picture_width}x${picture_height} at ${picture_x},${picture_y}"

keys space
expect_status ' paused$' "Space"
keys shift+r
expect_status '^frame 0 .* seed 5 .* paused$' "Shift+R"
step "Space paused, Shift+R went back to frame 0 of seed 5"

keys $(printf 'Right period %.0s' $(seq 15))
# The run's time: frame 30 of a 16-ms frame clock is the record's 480 ms.
expect_status '^frame 30  0\.480 s  seed 5 ' "30 steps forward"
[ "$(shown_hash)" = "$(hash_at 30)" ] || fail "frame 30 shows hash $(shown_hash), not $(hash_at 30)"
expect_frame_picture 30
step "Right and . stepped to frame 30: hash $(hash_at 30), vemo-sim's picture"

# The overlays at frame 30, by their keys and the View menu, the menu's
# marks following them: with both drawn, vemo-sim's picture of that frame
# with --arrows --trails; with neither, the plain picture again.
"$sim" --seed 5 --frame-ms 16 --frames 31 --size "${picture_width}x${picture_height}" \
  --arrows --trails --png "$work/overlays-30.png" >/dev/null
[ "$(menu_marks v 3)" = "no no no" ] || fail "View's marks read \"$(menu_marks v 3)\" before A and T"
keys a
[ "$(menu_marks v 3)" = "yes no no" ] || fail "after A, View's marks read \"$(menu_marks v 3)\""
press_keys "$main" alt+v
sleep 0.5
xdotool key t
wait_for 10 picture_shows "$work/overlays-30.png" ||
  fail "A and View, Trails: the picture differs from vemo-sim's --arrows --trails in $different pixels"
[ "$(menu_marks v 3)" = "yes yes no" ] || fail "after View, Trails, View's marks read \"$(menu_marks v 3)\""
expect_status '^frame 30 .* paused$' "the overlays"
keys a t
expect_frame_picture 30
[ "$(menu_marks v 3)" = "no no no" ] || fail "after A and T again, View's marks read \"$(menu_marks v 3)\""
step "A and View, Trails drew vemo-sim's --arrows --trails picture of frame 30, View's marks following"

keys $(printf 'Left comma %.0s' $(seq 5))
expect_status '^frame 20 .* paused$' "10 steps back"
expect_frame_picture 20
step "Left and , stepped back to frame 20: vemo-sim's picture"

saved=$work/saved.txt
keys ctrl+s
through_dialog "Save run" "$(winepath -w "$saved")"
wait_for 10 test -s "$saved" || fail "Save run wrote nothing"
# The fixed record is of the first version; a saved run is of the second,
# with checkpoints: the same seed, box and frames, and it verifies here.
[ "$(head -n 1 "$saved")" = "vemo-record 2 seed 5 size 384 341" ] ||
  fail "the saved run's first line is \"$(head -n 1 "$saved")\""
sed -n '2,22p' "$fixed" | cmp -s - <(grep -v '^check ' "$saved" | sed '1d') ||
  fail "the saved run is not frames 0 to 20 of the fixed record: $(diff <(sed -n '2,22p' "$fixed") <(grep -v '^check ' "$saved" | sed '1d') | head -n 5)"
"$sim" --verify "$saved" >/dev/null || fail "vemo-sim --verify: $("$sim" --verify "$saved" 2>&1)"
"$sim" --replay "$saved" --png "$work/replay.png" >/dev/null
picture_shows "$work/replay.png" || fail "vemo-sim's replay of the saved run differs in $different pixels"
expect_status '^frame 20 .* paused$' "Save run"
step "Save run wrote frames 0 to 20, and vemo-sim replays them to the screen"

# Save numbers at the same frame, by Ctrl+E, its button and the File menu:
# each file the bytes vemo-sim writes of the saved run.
"$sim" --replay "$saved" --csv "$work/sim-numbers.csv" >/dev/null
expect_numbers() {
  wait_for 10 test -s "$work/$1.csv" || fail "$1: Save numbers wrote nothing"
  cmp -s "$work/$1.csv" "$work/sim-numbers.csv" ||
    fail "$1: Save numbers differs from vemo-sim --replay --csv of the saved run: $(diff "$work/$1.csv" "$work/sim-numbers.csv" | head -n 5)"
  expect_status '^frame 20 .* paused$' "Save numbers ($1)"
}
keys ctrl+e
through_dialog "Save numbers" "$(winepath -w "$work/by-key.csv")"
expect_numbers by-key
click_control save-numbers
through_dialog "Save numbers" "$(winepath -w "$work/by-button.csv")"
expect_numbers by-button
press_keys "$main" alt+f
sleep 0.5
xdotool key n
through_dialog "Save numbers" "$(winepath -w "$work/by-menu.csv")"
expect_numbers by-menu
step "Ctrl+E, the Save numbers button and File, Save numbers wrote vemo-sim's CSV of the saved run"

# File, Save table of balls: the balls of the frame shown, as vemo-sim
# writes them at the end of the saved run.
"$sim" --replay "$saved" --balls-csv "$work/sim-balls.csv" >/dev/null
press_keys "$main" alt+f
sleep 0.5
xdotool key t
through_dialog "Save table of balls" "$(winepath -w "$work/balls.csv")"
wait_for 10 test -s "$work/balls.csv" || fail "Save table of balls wrote nothing"
cmp -s "$work/balls.csv" "$work/sim-balls.csv" ||
  fail "Save table of balls differs from vemo-sim --replay --balls-csv: $(diff "$work/balls.csv" "$work/sim-balls.csv" | head -n 5)"
expect_status '^frame 20 .* paused$' "Save table of balls"
step "File, Save table of balls wrote vemo-sim's table of the saved run's last frame"

# The graph, by G, right below the picture: a line of its legend (each
# series' name after a 10-pixel square of its colour), a line of the shown
# frame's numbers and a strip 64 pixels tall, all as wide as the picture;
# the window grows by the 18 + 18 + 64 pixels and the picture keeps its
# size and place. The strip shows the kept frames 0 to 30, one column a
# frame, in the energies' colours, its cursor at frame 20; columns past
# them are white. A click on a column shows that frame and moves only the
# cursor, a drag the frame under the mouse as it goes (and nothing once let
# go), and a click past the graph's end the last frame of the run; the
# numbers follow the frame shown, as vemo-sim's --csv row of it reads
# rounded. View, Graph hides it again.
graph_csv=$work/graph-numbers.csv
"$sim" --seed 5 --frame-ms 16 --frames 31 --csv "$graph_csv" >/dev/null
graph_numbers_are() { [ "$(read_controls text graph-numbers)" = "$(numbers_of_frame "$graph_csv" "$1")" ]; }
expect_graph_numbers() {
  wait_for 10 graph_numbers_are "$1" ||
    fail "$2: the graph's numbers read \"$(read_controls text graph-numbers)\", not frame $1's \"$(numbers_of_frame "$graph_csv" "$1")\""
  [[ "$(status)" == *"  $(numbers_of_frame "$graph_csv" "$1")" ]] ||
    fail "$2: the status line \"$(status)\" does not end with frame $1's numbers"
}
# The graph's parts below a picture at X Y WIDTH HEIGHT, each in the
# order read_controls places them; and the legend's squares in order.
expect_graph_below() {
  local x=$1 y=$2 width=$3 height=$4 what=$5 legend numbers strip
  legend=$(read_controls place graph-legend)
  numbers=$(read_controls place graph-numbers)
  strip=$(read_controls place graph)
  [ "$legend" = "$x $((y + height)) $width 18" ] &&
    [ "$numbers" = "$((x + 4)) $((y + height + 18)) $((width - 4)) 18" ] &&
    [ "$strip" = "$x $((y + height + 36)) $width 64" ] ||
    fail "$what: the legend, the numbers and the strip stand at \"$legend\", \"$numbers\" and \"$strip\", not right below the picture"
  [ "$(read_controls shown graph-legend graph-numbers graph)" = "yes yes yes" ] ||
    fail "$what: the legend, the numbers and the strip shown: $(read_controls shown graph-legend graph-numbers graph)"
  [ "$(read_controls text graph-legend)" = "K kinetic  U potential  E total  px  py  frame" ] ||
    fail "$what: the legend reads \"$(read_controls text graph-legend)\""
  wait_for 10 legend_in_order ||
    fail "$what: the legend's squares of the six colours stand at \"$squares\", not in order"
}
# Six squares of 10 pixels, left to right.
legend_in_order() {
  squares=$(legend_swatches 10)
  /usr/bin/python3 -c 'import sys; x = sys.argv[1:]; sys.exit(len(x) != 6 or "none" in x or x != sorted(x, key=int))' $squares
}
read -r _ _ _ window_height < <(window_geometry "$main")
keys g
wait_for 10 eval '[ "$(read_controls shown graph)" = yes ]' || fail "G showed no graph"
wait_for 10 eval '[ "$(window_geometry "$main" | cut -d " " -f 4)" = $((window_height + 100)) ]' ||
  fail "with the graph the window is $(window_geometry "$main" | cut -d " " -f 4) tall, not $window_height + 100"
[ "$(read_controls place picture)" = "$picture_x $picture_y $picture_width $picture_height" ] ||
  fail "with the graph the picture stands at $(read_controls place picture)"
expect_graph_below $picture_x $picture_y $picture_width $picture_height G
read -r graph_x graph_y graph_width graph_height < <(read_controls place graph)
[ "$(menu_marks v 3)" = "no no yes" ] || fail "with the graph View's marks read \"$(menu_marks v 3)\""
expect_frame_picture 20
wait_for 10 eval '[ "$(graph_columns)" = "0-30 2 20-20" ]' ||
  fail "the graph of frames 0 to 30 draws columns, colours and cursor \"$(graph_columns)\", not 0-30, both energies and 20"
expect_graph_numbers 20 G
# Screen X of the strip's column COLUMN.
column_x() { echo $((graph_x + $1)); }
graph_y_middle=$((graph_y + graph_height / 2))
xdotool mousemove "$(column_x 10)" "$graph_y_middle" click 1
expect_status '^frame 10 .* paused  E ' "a click on the graph's column 10"
expect_graph_numbers 10 "a click on the graph's column 10"
expect_frame_picture 10
# Going back keeps the later frames: only the cursor moves.
wait_for 10 eval '[ "$(graph_columns)" = "0-30 2 10-10" ]' || fail "at frame 10 the graph draws \"$(graph_columns)\""
xdotool mousemove "$(column_x 3)" "$graph_y_middle" mousedown 1 mousemove "$(column_x 8)" "$graph_y_middle"
expect_status '^frame 8 .* paused  E ' "a drag along the graph from column 3 to 8"
xdotool mousemove "$(column_x 6)" "$graph_y_middle" mouseup 1
expect_status '^frame 6 .* paused  E ' "a drag along the graph back to column 6"
# Let go, the mouse moves over the graph and shows nothing.
xdotool mousemove "$(column_x 15)" "$graph_y_middle" sleep 0.5
expect_status '^frame 6 .* paused  E ' "the mouse over the graph after the drag"
xdotool mousemove "$(column_x 300)" "$graph_y_middle" click 1
expect_status '^frame 30 .* paused  E ' "a click past the graph's end"
expect_graph_numbers 30 "a click past the graph's end"
[ "$(read_controls position timeline)" = 30 ] ||
  fail "after the graph's click the timeline stands at $(read_controls position timeline)"
xdotool mousemove "$(column_x 20)" "$graph_y_middle" click 1
expect_status '^frame 20 .* paused  E ' "a click on the graph's column 20"
press_keys "$main" alt+v
sleep 0.5
xdotool key g
wait_for 10 eval '[ "$(read_controls shown graph-legend graph-numbers graph)" = "no no no" ]' ||
  fail "View, Graph did not hide the graph: the legend, the numbers and the strip shown: $(read_controls shown graph-legend graph-numbers graph)"
wait_for 10 eval '[ "$(window_geometry "$main" | cut -d " " -f 4)" = "$window_height" ]' ||
  fail "without the graph the window is $(window_geometry "$main" | cut -d " " -f 4) tall, not $window_height"
[ "$(read_controls place picture)" = "$picture_x $picture_y $picture_width $picture_height" ] ||
  fail "without the graph the picture stands at $(read_controls place picture)"
[ "$(menu_marks v 3)" = "no no no" ] || fail "without the graph View's marks read \"$(menu_marks v 3)\""
expect_frame_picture 20
step "G showed the graph below the picture, which kept its size; clicks and a drag on it showed frames 10, 6, 30 and 20; View, Graph hid it"

# The clips' folder as Windows names it, asked of Wine once rather than
# beside each dialog.
work_windows=$(winepath -w "$work")
[[ "$work_windows" == ?:\\* ]] || fail "winepath names the work folder \"$work_windows\""

# A clip saved through its dialog: its pictures are those of vemo-sim's
# replay of the saved run, frame by frame, at the clip clock's times.
expect_clip() {
  local clip=$1 first=$2
  wait_for 30 test -s "$clip" || fail "Save clip wrote nothing"
  expect_status '^frame 20 .* paused$' "Save clip"
  [ "$(read_controls shown status)" = yes ] || fail "the status line stayed hidden after Save clip"
  /usr/bin/python3 "$here/../tools/check-clip.py" "$sim" --clip "$clip" "$saved" "$first" 20 \
    >"$work/check-clip.log" 2>&1 ||
    fail "the clip of frames $first to 20: $(cat "$work/check-clip.log")"
  # giflib compiled for Windows writes what Debian's writes on Linux.
  "$sim" --replay "$saved" --gif "$work/sim-clip.gif" --from "$first" --to 20 >/dev/null
  cmp -s "$clip" "$work/sim-clip.gif" ||
    fail "the clip of frames $first to 20 is not byte for byte vemo-sim's of the saved run"
}
keys $(printf 'Left %.0s' $(seq 8))
expect_status '^frame 12 .* paused$' "8 steps back"
[ "$(read_controls checked mark-clip)" = no ] || fail "the clip's mark shows set before I"
keys i
wait_for 10 eval '[ "$(read_controls checked mark-clip)" = yes ]' ||
  fail "after I the Mark clip start button does not show the mark"
keys $(printf 'Right %.0s' $(seq 8))
expect_status '^frame 20 .* paused$' "8 steps forward"
keys ctrl+g
through_dialog "Save clip" "$work_windows\\marked.gif"
expect_clip "$work/marked.gif" 12
step "I at frame 12 and Ctrl+G at frame 20 saved vemo-sim's pictures of frames 12 to 20"

click_control mark-clip
wait_for 10 eval '[ "$(read_controls checked mark-clip)" = no ]' ||
  fail "the Mark clip start button did not clear the mark"
click_control save-clip
through_dialog "Save clip" "$work_windows\\unmarked.gif"
expect_clip "$work/unmarked.gif" 0
step "the Mark clip start button cleared the mark; the Save clip button saved frames 0 to 20"

# The File menu's items, by their letters: the mark at frame 20, a clip of
# that one frame, and the mark cleared again.
from_file_menu() {
  press_keys "$main" alt+f
  sleep 0.5
  xdotool key "$1"
}
from_file_menu m
wait_for 10 eval '[ "$(read_controls checked mark-clip)" = yes ]' ||
  fail "File, Mark clip start did not set the mark"
from_file_menu l
through_dialog "Save clip" "$work_windows\\menu.gif"
expect_clip "$work/menu.gif" 20
from_file_menu m
wait_for 10 eval '[ "$(read_controls checked mark-clip)" = no ]' ||
  fail "File, Mark clip start again did not clear the mark"
step "File, Mark clip start and Save clip saved frame 20 alone; the menu cleared the mark"

[ "$(read_controls text pause)" = Resume ] || fail "paused, the pause button reads $(read_controls text pause)"
click_control step-forward
expect_status '^frame 21 .* paused$' "Step forward"
click_control step-forward
expect_status '^frame 22 .* paused$' "Step forward twice"
click_control step-back
expect_status '^frame 21 .* paused$' "Step back"
expect_frame_picture 21
step "the buttons stepped forward to 22 and back to 21: vemo-sim's picture"

# Space with the Step back button focused: the run resumes, and the button
# does not click (a click would pause it again and step back).
xdotool key space
expect_status '^frame [0-9]+ .* fps  hash [0-9a-f]+$' "Space on a focused button"
[ "$(read_controls text pause)" = Pause ] || fail "running, the pause button reads $(read_controls text pause)"
click_control pause
expect_status ' paused$' "the Pause button"
step "Space on a focused button resumed the run once; the Pause button paused it"

# The timeline, focused by a click: Home shows frame 0, End the last.
last=$(shown_frame)
click_control timeline
xdotool key Home
expect_status '^frame 0 .* paused$' "Home on the timeline"
expect_frame_picture 0
xdotool key End
expect_status "^frame $last .* paused\$" "End on the timeline"
step "the timeline showed frame 0 (vemo-sim's picture) and the last, frame $last"

keys plus
expect_status ' speed 2 ' "+"
[ "$(read_controls text speed)" = 2 ] || fail "after + the speed choice reads $(read_controls text speed)"
keys minus minus
expect_status ' speed 1/2 ' "+ - -"
[ "$(read_controls text speed)" = 1/2 ] || fail "after + - - the speed choice reads $(read_controls text speed)"
step "+ and - set the speed, and the choice box follows"

# The Restart button with Shift held does what Shift+R does; without, R.
click_control restart shift
expect_status '^frame 0 .* seed 5 .* paused$' "Shift and the Restart button"
expect_frame_picture 0
click_control restart
wait_for 20 eval '! status_is " seed 5 "' || fail "the Restart button kept seed 5: $(status)"
expect_status '^frame 0 .* paused$' "the Restart button"
step "the Restart button restarted seed 5 from frame 0 with Shift (vemo-sim's picture), a new seed without"

keys ctrl+o
through_dialog "Open run" "$(winepath -w "$fixed")"
expect_status "^frame 120 .* hash $(hash_at 120)  paused\$" "Open run"
keys $(printf 'Left %.0s' $(seq 90))
expect_status "^frame 30 .* hash $(hash_at 30)  paused\$" "90 steps back in the opened run"
step "Open run showed frame 120 and, 90 back, frame 30, with the fixed hashes"

before=$(status)
printf 'not a record\n' >"$work/bad.txt"
keys ctrl+o
through_dialog "Open run" "$(winepath -w "$work/bad.txt")"
wait_for 20 find_box || fail "a file that is no record opened without a message box"
press_keys "$box" Return
wait_for 20 eval '! find_box' || fail "the message box stayed open"
[ "$(status)" = "$before" ] || fail "the refused file changed the run: $(status)"
step "a file that is no record: a message box, the run untouched"

keys space
wait_for 20 eval '[ "$(shown_frame)" -gt 40 ]' || fail "Space did not resume the run: $(status)"
step "Space resumed the run"

# With --record the record is the run as Save run writes it, at the end:
# here the opened record's frames, resumed from frame 30.
keys space
expect_status ' paused$' "Space"
last=$(shown_frame)
end_vemo
[ "$(record_frames "$record")" = $((last + 1)) ] ||
  fail "--record holds $(record_frames "$record") frames, not frames 0 to $last"
sed -n '2,31p' "$fixed" | cmp -s - <(grep -v '^check ' "$record" | sed -n '2,31p') ||
  fail "--record does not start with the opened record's frames 0 to 29"
"$sim" --verify "$record" >/dev/null || fail "vemo-sim --verify --record: $("$sim" --verify "$record" 2>&1)"
"$sim" --replay "$record" --png "$work/recorded.png" >/dev/null || fail "vemo-sim cannot replay --record"
step "--record wrote frames 0 to $last, the opened record's branched at frame 30"

# ---- --graph
# Started with --graph, the window shows the graph as it comes up, the
# window as much taller than with --controls alone as G makes it, the
# picture of the default size above it, and View, Graph checked. Shift+R
# and 12 steps: the strip's columns, its cursor and the numbers are of
# frames 0 to 12.
start_vemo --graph --seed 5 --frame-ms 16
[ "$(read_controls shown graph)" = yes ] || fail "--graph: no graph as the window came up"
wait_for 60 status_is '^frame [0-9]+ ' || fail "--graph: no status line: $(cat "$work/read.log")"
read -r graph_picture < <(read_controls place picture)
[ "$(echo "$graph_picture" | cut -d ' ' -f 3-)" = "384 341" ] ||
  fail "--graph: the picture stands at $graph_picture, not 384 by 341"
[ "$(window_geometry "$main" | cut -d " " -f 4)" = $((window_height + 100)) ] ||
  fail "--graph: the window is $(window_geometry "$main" | cut -d " " -f 4) tall, not $window_height + 100"
expect_graph_below $graph_picture --graph
[ "$(menu_marks v 3)" = "no no yes" ] || fail "--graph: View's marks read \"$(menu_marks v 3)\""
keys space shift+r
expect_status '^frame 0 .* paused  E ' "--graph: Space, Shift+R"
keys $(printf 'Right %.0s' $(seq 12))
expect_status '^frame 12 .* paused  E ' "--graph: 12 steps"
wait_for 10 eval '[ "$(graph_columns)" = "0-12 2 12-12" ]' ||
  fail "--graph: the graph of frames 0 to 12 draws \"$(graph_columns)\""
expect_graph_numbers 12 "--graph at frame 12"
end_vemo
step "--graph: the graph shown from the start below a picture of the default size, View, Graph checked, its numbers frame 12's"

# ---- the timeline of a running run, on the real clock
start_vemo --controls --seed 5
focus_window "$main"
wait_for 60 eval '[ "$(shown_frame)" -gt 100 ]' || fail "the run did not run: $(status)"
[ "$(read_controls text speed-label)" = Speed ] ||
  fail "the speed choice's label reads \"$(read_controls text speed-label)\""
[ "$(read_controls name speed)" = Speed ] ||
  fail "no label just before the speed choice names it: $(cat "$work/read.log")"
# Read one after the other, while the run runs: the frame shown, the
# timeline's place, its end; none of them goes back, so they stand in that
# order.
timeline_in_order() {
  frame=$(shown_frame)
  place=$(read_controls position timeline)
  end=$(read_controls range timeline)
  [ "$frame" -le "$place" ] && [ "$place" -le "$end" ]
}
timeline_in_order || fail "running: frame $frame shown, the timeline at $place of 0 to $end"
first=$place
wait_for 20 eval 'timeline_in_order && [ "$place" -gt "$first" ]' ||
  fail "running, the timeline stayed at $first or went out of order: frame $frame shown, the timeline at $place of 0 to $end"
step "running, the timeline follows the frame shown (from $first on)"
# The trackbar's look, twice over a moment so that a paint under way is not
# caught halfway; running, its thumb stands at its end as paused.
read -r bar_x bar_y bar_width bar_height < <(read_controls place timeline)
timeline_shot() {
  screenshot "$work/screen.png"
  convert "$work/screen.png" -crop "${bar_width}x${bar_height}+${bar_x}+${bar_y}" +repage "$1"
}
same_timeline() {
  timeline_shot "$work/timeline-$2.png"
  different=$(compare -metric AE "$1" "$work/timeline-$2.png" null: 2>&1) || true
  [ "$different" = 0 ]
}
steady_timeline() {
  timeline_shot "$work/timeline-running.png"
  sleep 0.3
  same_timeline "$work/timeline-running.png" again
}
wait_for 20 steady_timeline || fail "running, the timeline's look never held still"
keys space
expect_status ' paused$' "Space"
paused_frame=$(shown_frame)
[ "$(read_controls position timeline)" = "$paused_frame" ] &&
  [ "$(read_controls range timeline)" = "$paused_frame" ] ||
  fail "paused at frame $paused_frame, the timeline stands at $(read_controls position timeline) of 0 to $(read_controls range timeline)"
wait_for 10 same_timeline "$work/timeline-running.png" paused ||
  fail "running, the timeline's thumb was not where it is paused at the last frame ($different pixels differ)"
step "paused at frame $paused_frame the timeline stands there, and its thumb stood at its end while running"
# The window hands the keyboard on to the timeline, never clicked here.
keys Home
expect_status '^frame 0 .* paused$' "Home"
step "Home on the window scrubbed the timeline to frame 0"
end_vemo
echo "Wine controls run passed in ${SECONDS} s"
