#!/usr/bin/env bash
# vemo --controls in a real X server, driven by keys as a user drives it and
# checked pixel for pixel against vemo-sim:
#
# 1. Without controls, the client area's size and place (under the menu bar).
# 2. With --controls --seed 5 --frame-ms 16: pause, the timeline to frame 0,
#    30 steps forward, 10 back, scrubbing the timeline by its keys: each
#    picture is vemo-sim's of the same frame, in a client area of the same
#    size as without controls.
# 3. Paused, the program idles: two screenshots a second apart are equal and
#    it takes next to no processor time.
# 4. Save run (Ctrl+S, a typed name, Enter): vemo-sim --replay of the saved
#    run draws exactly the screen.
# 5. Open run (Ctrl+O) after a restart with a new seed: the saved run is back
#    at its last frame with no box (its checkpoint agrees), and scrubbing it
#    shows its frames; at the close,
#    --record writes the run as it stands.
# 6. The Restart button clicked with Shift held restarts the same seed from
#    frame 0, as Shift+R does; clicked alone it picks a new seed, as R does.
#
# usage: controls-e2e.sh VEMO VEMO_SIM
set -euo pipefail
vemo=$1
sim=$2

source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
window_begin controls_e2e
need_tools Xvfb xdotool xwininfo import convert compare identify timeout

start_private_qt_display 1024x768x24

# -- 1. The client area without controls -------------------------------------
measure_client_area "$vemo"

# -- 2. Stepping and scrubbing ------------------------------------------------
start_program vemo "$vemo" --controls --seed 5 --frame-ms 16 --record "$work/at-close.txt"
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared for vemo --controls"
read -r _ _ window_width window_height < <(window_geometry "$main")
step "with controls: window ${window_width}x${window_height}"
[ "$window_height" -gt "$plain_height" ] || fail "the window did not grow to hold the controls"

# Frame K as vemo-sim draws it: the world after K + 1 frames.
sim_frame() {
  [ -f "$work/frame-$1.png" ] ||
    "$sim" --seed 5 --frame-ms 16 --frames $(($1 + 1)) --size "${width}x${height}" \
      --png "$work/frame-$1.png" >/dev/null
}

# Waits until the client area shows frame K.
expect_frame() {
  sim_frame "$1"
  wait_for 10 window_area_shows "$work/frame-$1.png" "$main" 0 "$top" ||
    fail "$2: the picture is not frame $1 ($different pixels differ)"
  step "$2: frame $1, exactly vemo-sim's"
}

# Presses KEY COUNT times, a little apart, as a user would.
press_repeatedly() {
  local key=$1 count=$2 i
  focus_window "$main"
  for ((i = 0; i < count; i++)); do
    xdotool key "$key"
  done
}

sleep 0.5
press_keys "$main" space  # pause
press_keys "$main" Home   # the timeline has the focus: to frame 0
expect_frame 0 "Space, then Home on the timeline"
press_repeatedly Right 30
expect_frame 30 "30 times Right"
press_repeatedly Left 10
expect_frame 20 "10 times Left"
press_repeatedly period 5
expect_frame 25 "5 times ."
press_repeatedly comma 2
expect_frame 23 "2 times ,"
press_keys "$main" Home Prior  # Page Up: ten frames along the timeline
expect_frame 10 "Home, Page Up on the timeline"
press_keys "$main" End
expect_frame 25 "End on the timeline"
press_keys "$main" Home Prior Prior
expect_frame 20 "Home, Page Up twice"

# -- 3. Paused: nothing to do --------------------------------------------------
screenshot "$work/paused-1.png" "$main"
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(cpu_ticks "$program_pid")
sleep 1
screenshot "$work/paused-2.png" "$main"
sleep 2
after=$(cpu_ticks "$program_pid")
same=$(compare -metric AE "$work/paused-1.png" "$work/paused-2.png" null: 2>&1) || true
[ "$same" = 0 ] || fail "paused, two screenshots a second apart differ in $same pixels"
percent=$(awk -v t="$ticks" -v d=$((after - before)) 'BEGIN { printf "%.1f", d * 100 / t / 3 }')
step "paused: the screen stays, and vemo took ${percent} % of one core over 3 s"
# A functional check of idling, far above what idling costs: a busy loop of
# repaints takes most of a core.
awk -v p="$percent" 'BEGIN { exit !(p < 10) }' || fail "paused, vemo still takes ${percent} % of a core"

# -- 4. Save run ------------------------------------------------------------------
press_keys "$main" ctrl+s
answer_file_dialog "Save run" "$work/saved.txt"
wait_for 10 test -s "$work/saved.txt" || fail "Save run wrote no $work/saved.txt"
[ "$(record_frames "$work/saved.txt")" = 21 ] ||
  fail "the saved run holds $(record_frames "$work/saved.txt") frames, not frames 0 to 20"
read -r _ _ _ _ _ saved_width saved_height <"$work/saved.txt"
[ "${saved_width}x${saved_height}" = "${width}x${height}" ] ||
  fail "with controls the client area is ${saved_width}x${saved_height}, without ${width}x${height}"
"$sim" --replay "$work/saved.txt" --png "$work/replay.png" >/dev/null
window_area_shows "$work/replay.png" "$main" 0 "$top" ||
  fail "vemo-sim --replay of the saved run differs from the screen in $different pixels"
step "Ctrl+S saved frames 0 to 20; vemo-sim --replay draws the screen exactly"

# -- 5. Open run --------------------------------------------------------------------
press_keys "$main" r space  # a new seed, running
sleep 0.5
press_keys "$main" ctrl+o
answer_file_dialog "Open run" "$work/saved.txt"
expect_frame 20 "Ctrl+O opened the saved run"
# Its checkpoint agrees: good news, which the status line carries, and no
# box. A box would have been mapped before the picture it follows.
! find_box || fail "opening a run whose checkpoints agree showed a box"
press_keys "$main" Home
expect_frame 0 "Home on the opened run's timeline"
press_keys "$main" Prior
expect_frame 10 "Page Up on the opened run's timeline"

send_close_request "$main"
wait_for_exit 10
[ "$exit_status" -eq 0 ] || fail "vemo --controls ended with exit code $exit_status"
step "closed by the close request, exit code 0"
# With controls, --record holds the run as it stood at the end: frames 0 to 10.
[ "$(record_frames "$work/at-close.txt")" = 11 ] ||
  fail "--record holds $(record_frames "$work/at-close.txt") frames at the end, not frames 0 to 10"
step "--record wrote the run as it stood at the close"

# -- 6. The Restart button, with and without Shift -----------------------------
start_program vemo "$vemo" --controls --seed 5 --frame-ms 16
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared for the Restart button"
read -r _ _ _ window_height < <(window_geometry "$main")
# The Restart button opens the controls' last row of buttons, just above the
# status line's two lines (with the test's fonts, 55 pixels above the
# window's bottom edge).
restart_x=30
restart_y=$((window_height - 55))
click_restart() {
  focus_window "$main"
  xdotool mousemove --window "$main" "$restart_x" "$restart_y" || fail "could not reach Restart"
  if [ "${1:-}" = shift ]; then
    xdotool keydown shift click 1 keyup shift || fail "could not Shift-click Restart"
  else
    xdotool click 1 || fail "could not click Restart"
  fi
}
# The seed and the frames of the run as Save run writes it now.
saved_run() {
  rm -f "$work/$1.txt"
  press_keys "$main" ctrl+s
  answer_file_dialog "Save run" "$work/$1.txt"
  wait_for 10 test -s "$work/$1.txt" || fail "Save run wrote no $work/$1.txt"
  read -r _ _ _ saved_seed _ <"$work/$1.txt"
  saved_frames=$(record_frames "$work/$1.txt")
}

sleep 0.5
press_keys "$main" space Home
press_repeatedly Right 6
expect_frame 6 "6 times Right"
click_restart shift
expect_frame 0 "Restart with Shift held"
saved_run shift-restart
[ "$saved_seed" = 5 ] && [ "$saved_frames" = 1 ] ||
  fail "after Restart with Shift the run has seed $saved_seed and $saved_frames frames, not seed 5 and 1"
step "Restart with Shift held: the same seed 5 again, from frame 0"
press_repeatedly Right 3
click_restart
sleep 0.5
saved_run restart
[ "$saved_seed" != 5 ] && [ "$saved_frames" -ge 1 ] ||
  fail "after Restart the run has seed $saved_seed, not a new one"
step "Restart alone: a new seed, $saved_seed"
send_close_request "$main"
wait_for_exit 10
[ "$exit_status" -eq 0 ] || fail "vemo --controls ended with exit code $exit_status"
