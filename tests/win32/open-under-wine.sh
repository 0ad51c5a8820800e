#!/usr/bin/env bash
# A long Open run in vemo.exe under Wine, driven like a user on a private X
# server: `vemo.exe FILE` with a run of 600,000 frames steps it beside a
# fresh run, which the window shows meanwhile.
#
# The progress bar and Cancel come up in the status line's place, the bar
# moving on while the window answers. Left alone, with the fresh run paused
# by Space meanwhile (nothing repaints its picture then), they go when the
# run has opened: its last frame, paused. Cancelled, by Escape or by a click
# on Cancel, the fresh run running, they go at once and the fresh run is
# still the one shown: its seed, not the file's, and running. Alt+F4 then
# ends vemo.exe with exit code 0. Last, what an opened run says of its
# checkpoints, at the end of the status line until the first input: that
# they agree, in no message box (good news is no alarm); or, for a run with
# a changed hash, the first checkpoint that differs, with the hash the file
# holds and the one computed here, which is the unchanged file's, in a
# notice too.
#
# A long Save clip (a run of 60,000 frames, 3,000 pictures) shows its
# progress the same way, "Saving the clip", the bar moving on. Cancelled by
# Escape or by Cancel, it goes and leaves no file, the run as it was; left
# alone, it ends with the status line back and the whole GIF written, every
# picture of it decoded by Pillow.
#
#   bash tests/win32/open-under-wine.sh VEMO_EXE
#
# The controls are read through read_controls.c. Needs what
# run-under-wine.sh needs.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 VEMO_EXE" >&2; exit 2; }
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../lib/window.sh"
source "$here/../lib/wine.sh"
window_begin open-under-wine
build_read_controls
show_on_failure "$work/read.log"
start_wine "$exe"

# The long run: a first-version record (no checkpoints, so no notice when it
# has opened), one frame a millisecond.
frames=600000
file_seed=7
long=$work/long.vemorun
awk -v frames=$frames -v seed=$file_seed \
  'BEGIN { print "vemo-record 1 seed " seed " size 384 341"; for (f = 1; f <= frames; ++f) print f }' \
  >"$long"

status() { read_controls text status; }
shown_frame() { status | awk '$1 == "frame" { print $2 }'; }
shown_seed() { status | sed -n 's/.* seed \([0-9]*\) .*/\1/p'; }
position() { read_controls position opening; }
# The opening's three controls and the status line are shown as WANT says:
# "opening" (the label, the bar and Cancel, no status line) or "status".
shows() {
  case $1 in
    opening) [ "$(what_shows)" = "yes yes yes no" ] ;;
    status) [ "$(what_shows)" = "no no no yes" ] ;;
  esac
}
what_shows() { read_controls shown opening-label opening cancel status; }

# Starts vemo.exe on the long run and waits for its progress, which moves on.
start_opening() {
  start_vemo "$(winepath -w "$long")"
  wait_for 30 shows opening ||
    fail "$1: no progress after 30 s (label, bar, Cancel, status line shown: $(what_shows))"
  [ "$(read_controls text cancel)" = Cancel ] || fail "$1: the button reads $(read_controls text cancel)"
  local first
  first=$(position)
  wait_for 10 eval '[ "$(position)" -gt "$first" ]' ||
    fail "$1: the progress stayed at $first of 1000"
  step "$1: the progress bar and Cancel show, the bar moved on from $first"
}

# ---- left to open
start_opening "left alone"
press_keys "$main" space
wait_for 10 eval '[[ "$(status)" =~ \ paused$ ]]' || fail "Space did not pause the fresh run: $(status)"
[ "$(shown_seed)" != $file_seed ] && shows opening ||
  fail "Space during the opening: \"$(status)\" ($(what_shows))"
step "Space paused the fresh run while the opening went on: $(status)"
wait_for 90 shows status || fail "the run had not opened after 90 s: $(what_shows)"
[[ "$(status)" =~ ^frame\ $((frames - 1))\ .*\ seed\ $file_seed\ .*\ paused$ ]] ||
  fail "opened, the status line reads \"$(status)\""
step "the run opened: $(status)"
end_vemo

# ---- cancelled, each way a user can
for way in Escape Cancel; do
  start_opening "$way"
  fresh_seed=$(shown_seed)
  [ -n "$fresh_seed" ] && [ "$fresh_seed" != $file_seed ] ||
    fail "$way: behind the opening the status line reads \"$(status)\""
  case $way in
    Escape) press_keys "$main" Escape ;;
    Cancel) click_control cancel ;;
  esac
  wait_for 5 shows status ||
    fail "$way: the opening still shows (label, bar, Cancel, status line: $(what_shows))"
  [ "$(shown_seed)" = "$fresh_seed" ] || fail "$way: the status line reads \"$(status)\""
  running_from=$(shown_frame)
  wait_for 10 eval '[ "$(shown_frame)" -gt "$running_from" ]' ||
    fail "$way: the fresh run stopped at frame $running_from: $(status)"
  step "$way: the progress went; the fresh run of seed $fresh_seed runs on: $(status)"
  end_vemo
done
# ---- a long Save clip: the record of a run of one frame a millisecond,
# pictures every 20 ms, from frame 0 to the last.
clip_frames=60000
clip_run=$work/clip-long.vemorun
awk -v frames=$clip_frames \
  'BEGIN { print "vemo-record 1 seed 3 size 384 341"; for (f = 1; f <= frames; ++f) print f }' \
  >"$clip_run"
start_vemo "$(winepath -w "$clip_run")"
wait_for 90 eval '[[ "$(status)" =~ ^frame\ $((clip_frames - 1))\ .*\ paused$ ]]' ||
  fail "the clip's run had not opened after 90 s: $(status)"
opened=$(status)
# Ctrl+G, the dialog, and the clip's progress moving on.
start_clip() {
  press_keys "$main" ctrl+g
  through_dialog "Save clip" "$(winepath -w "$1")"
  wait_for 30 shows opening ||
    fail "$2: no progress after 30 s (label, bar, Cancel, status line shown: $(what_shows))"
  [ "$(read_controls text opening-label)" = "Saving the clip" ] ||
    fail "$2: the progress is named \"$(read_controls text opening-label)\""
  local first
  first=$(position)
  wait_for 10 eval '[ "$(position)" -gt "$first" ]' || fail "$2: the progress stayed at $first of 1000"
  step "$2: Save clip's progress shows, the bar moved on from $first"
}
for way in Escape Cancel; do
  start_clip "$work/cancelled.gif" "$way"
  case $way in
    Escape) press_keys "$main" Escape ;;
    Cancel) click_control cancel ;;
  esac
  wait_for 5 shows status || fail "$way: the clip's progress still shows ($(what_shows))"
  [ -z "$(ls "$work" | grep -i '\.gif')" ] || fail "$way: the cancelled clip left $(ls "$work" | grep -i '\.gif')"
  [ "$(status)" = "$opened" ] || fail "$way: the run changed: $(status)"
  step "$way: the clip's progress went, no file left, the run as it was"
done
start_clip "$work/long.gif" "left alone"
wait_for 120 shows status || fail "the clip had not been saved after 120 s: $(what_shows)"
pictures=$(/usr/bin/python3 -c '
import sys
from PIL import Image, ImageSequence
print(sum(1 for _ in ImageSequence.Iterator(Image.open(sys.argv[1]))))' "$work/long.gif") ||
  fail "Pillow cannot read the long clip"
[ "$pictures" = $(((clip_frames - 1 + 19) / 20 + 1)) ] ||
  fail "the long clip holds $pictures pictures, not $(((clip_frames - 1 + 19) / 20 + 1))"
[ "$(status)" = "$opened" ] || fail "the clip changed the run: $(status)"
step "left alone, the clip was saved: $pictures pictures, the status line back"
end_vemo

# ---- what an opened run says of its checkpoints
runs=$(cd "$here/../lib/runs" && pwd)
# The line names the file as the command line did, and stands at the end of
# the status line of the opened run, paused at its last frame, until a step
# back, which takes it away.
says_until_a_step() {
  local name=$1 line=$2
  wait_for 30 eval '[[ "$(status)" == *"  paused  $line" ]]' ||
    fail "$name: the status line reads \"$(status)\", not ending \"  paused  $line\""
  press_keys "$main" Left
  wait_for 20 eval '[[ "$(status)" =~ \ paused$ ]]' ||
    fail "$name: after a step back the status line reads \"$(status)\""
}
good=win32-seed-5-frame-ms-16.vemorun
checks=$(grep -c '^check ' "$runs/$good")
path=$(winepath -w "$runs/$good")
start_vemo "$path"
says_until_a_step $good "$path: exact: $checks of $checks checkpoints agree"
# A box would have been up before the status line said so, and would have
# kept the step from the window.
! find_box || fail "$good: a message box came up: $(read_controls notice)"
end_vemo
step "$good: exact: $checks of $checks checkpoints agree, in the status line and no box"
# The changed file is the Qt one with one hash changed: the first check line
# that differs is the checkpoint the notice must name.
changed=changed-qt-seed-5-frame-ms-16.vemorun
read -r index frame recorded computed < <(paste -d ' ' \
  <(grep '^check ' "$runs/$changed") <(grep '^check ' "$runs/qt-seed-5-frame-ms-16.vemorun") |
  awk '$3 != $6 { print NR, $2, $3, $6; exit }')
total=$(grep -c '^check ' "$runs/$changed")
path=$(winepath -w "$runs/$changed")
line="$path: differs at frame $frame: recorded $recorded, computed $computed (checkpoint $index of $total)"
start_vemo "$path"
wait_for 30 find_box || fail "$changed: no notice"
said=$(read_controls notice)
[ "$said" = "$line" ] || fail "$changed: the notice says \"$said\", not \"$line\""
press_keys "$box" Return
wait_for 20 eval '! find_box' || fail "$changed: the notice stayed open"
says_until_a_step $changed "$line"
end_vemo
step "$changed: ${line#"$path: "}, in a notice and the status line"
echo "Wine open run passed in ${SECONDS} s"
