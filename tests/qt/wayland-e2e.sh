#!/usr/bin/env bash
# vemo under Wayland (Qt's wayland platform, weston as the compositor):
#
# 1. On weston's headless backend: the window appears and animates, and a
#    --seed 5 --frame-ms 16 --frames 120 run shows exactly vemo-sim's
#    picture of that run somewhere on the output: where is the compositor's
#    choice, not the program's.
# 2. The headless backend has no input devices at all (its seat has no
#    keyboard and no pointer), so keys go through weston's X11 backend on a
#    private Xvfb instead: the same compositor, given a keyboard that
#    xdotool types on. Alt+? opens the About box, Escape closes it, and, in
#    a second run, File, Exit ends the program with exit code 0. What the program asks of
#    the compositor (its windows and their titles) is read from its own
#    Wayland log (WAYLAND_DEBUG).
#
# usage: wayland-e2e.sh VEMO VEMO_SIM CHECK_SCREENSHOT
set -euo pipefail
vemo=$1
sim=$2
check=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/window.sh"
window_begin wayland_e2e
need_tools weston weston-screenshooter Xvfb xdotool compare timeout

# Whether the program's Wayland log shows a toplevel window titled TITLE.
titled() { grep -q "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$work/vemo.log"; }

# The number of the About box's toplevel, once it has asked for one.
about_toplevel() {
  grep -o 'xdg_toplevel@[0-9]*\.set_title("About")' "$work/vemo.log" | tail -n 1 |
    sed 's/xdg_toplevel@\([0-9]*\).*/\1/'
}

# Whether weston has given the program's window the keyboard: keys typed
# before that go nowhere.
has_keyboard() { grep -q '^\[ *[0-9.]*\] wl_keyboard@[0-9]*\.enter(' "$work/vemo.log"; }

start_vemo() {
  rm -f "$work/vemo.log"
  WAYLAND_DEBUG=client start_program vemo env -u DISPLAY "$vemo" "$@"
  wait_for 20 titled vemo || fail "vemo asked for no window titled vemo"
}

# -- 1. Headless ------------------------------------------------------------
start_private_weston headless
step "weston (headless, pixman) on $WAYLAND_DISPLAY"

start_vemo --seed 3 --record "$work/animated.txt"
# Once ten frames are recorded the window is on the output.
wait_for 20 record_has_frames "$work/animated.txt" 10 || fail "no frames recorded"
sleep 0.5
wayland_screenshot "$work/first.png"
# Looks again until the output has changed: a busy machine may take its time
# over the next frame.
output_changed() {
  wayland_screenshot "$work/second.png"
  changed=$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1) || true
  [ "$changed" != 0 ]
}
wait_for 10 output_changed || fail "the output did not change in ten seconds: no animation"
step "the window is up and animates ($changed pixels changed)"
stop_program

start_vemo --seed 5 --frame-ms 16 --frames 120 --record "$work/run.txt"
wait_for 30 record_has_frames "$work/run.txt" 120 || fail "the record holds no 120 frames"
read -r _ _ _ _ _ client_width client_height <"$work/run.txt"
"$sim" --seed 5 --size "${client_width}x${client_height}" --frames 120 --frame-ms 16 \
  --png "$work/expected.png" >/dev/null
# The last frame reaches the output once weston has composed it: on a busy
# machine that may take a while after the record has it.
shows_expected() {
  wayland_screenshot "$work/shot.png"
  found=$("$check" --find "$work/expected.png" "$work/shot.png" 2>/dev/null)
}
found=""
if ! wait_for 30 shows_expected; then
  cp "$work/shot.png" "$(dirname "$vemo")/wayland_e2e-failure.png"
  fail "the output never showed vemo-sim's ${client_width}x${client_height} picture" \
    "(the output: $(dirname "$vemo")/wayland_e2e-failure.png)"
fi
step "the client area shows vemo-sim's ${client_width}x${client_height} picture exactly, at $found"
stop_program
stop_private_weston

# -- 2. Keys, through weston's X11 backend -----------------------------------
start_private_xvfb 1280x1024x24
start_private_weston x11
# weston names its window by class alone: xdotool finds no title.
weston_window() { xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1 || true; }
has_weston_window() { [ -n "$(weston_window)" ]; }
wait_for 10 has_weston_window || true
compositor=$(weston_window)
[ -n "$compositor" ] || fail "weston's window did not appear on $DISPLAY"
step "weston (X11 backend, pixman) on $WAYLAND_DISPLAY, its window $compositor on $DISPLAY"
# The pointer starts in the middle of the X screen, over weston's output and
# perhaps over vemo's window, which weston places where it likes; there it
# would take part in what the keys do. Out of the way, only keys act.
xdotool mousemove 1270 1010

start_vemo --seed 5 --frame-ms 16 --frames 120
wait_for 20 has_keyboard || fail "weston gave vemo's window no keyboard focus"
press_keys "$compositor" alt+question
wait_for 20 titled About || fail "Alt+? opened no About box"
about=$(about_toplevel)
step "Alt+? opened the About box (xdg_toplevel@$about)"
press_keys "$compositor" Escape
wait_for 20 grep -q "xdg_toplevel@$about\.destroy()" "$work/vemo.log" ||
  fail "Escape left the About box open"
step "Escape closed the About box"

stop_program

# A second run for File, Exit. weston activates no window when the About box
# goes (a user would click one), and it refuses a menu to a window that is
# not active; a fresh window is.
start_vemo --seed 5 --frame-ms 16 --frames 120
wait_for 20 has_keyboard || fail "weston gave vemo's window no keyboard focus"
# The File menu is a popup of the main window: once weston has placed it
# (configured, not refused), x chooses Exit.
popups() { grep -c '^\[ *[0-9.]*\] xdg_popup@[0-9]*\.configure(' "$work/vemo.log" || true; }
menu_placed() { [ "$(popups)" -gt 0 ]; }
# Held down until the menu is placed, as a hand would: weston grants the
# menu only for the serial of the latest key event, and a release that came
# before the program's request would make the request stale.
focus_window "$compositor"
xdotool keydown alt+f
wait_for 20 menu_placed || fail "Alt+F opened no File menu"
xdotool keyup alt+f
step "Alt+F opened the File menu"
xdotool key x
wait_for_exit 20
[ "$exit_status" = 0 ] || fail "File, Exit ended vemo with exit code $exit_status"
step "File, Exit ended vemo with exit code 0"
