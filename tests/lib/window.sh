# Sourced by the scripts that drive a program's window in a real X server:
# a private server, the search for a window by its title, keys, waits,
# screenshots, the window manager's close request, and the reporting and
# cleaning up around them. With no window manager on the display nothing
# gets the keyboard focus by itself, so every key goes to a window that has
# been given the focus first, as a click would give it.
#
#   source tests/lib/window.sh
#   window_begin NAME           # before anything else: a work folder, clean-up at exit
#   start_private_qt_display 1024x768x24   # or start_private_xvfb for any program
#   start_program vemo PATH/TO/vemo --seed 5
#
# NAME starts every failure line. The caller runs under `set -euo pipefail`.

window_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Sets $work to a fresh folder and arranges that, at exit, the commands given
# to at_exit run (the last given first), the X server stops and the folder
# goes. Logs named to show_on_failure are printed by fail.
window_begin() {
  window_name=$1
  work=$(mktemp -d)
  window_exit_commands=()
  window_logs=()
  window_shot_dir=""
  xvfb_pid=""
  trap window_clean_up EXIT
  trap 'exit 1' INT TERM
}

at_exit() { window_exit_commands+=("$*"); }

show_on_failure() {
  local log
  for log in "${window_logs[@]}"; do [ "$log" != "$1" ] || return 0; done
  window_logs+=("$1")
}

# Where fail leaves a screenshot of the whole display; none by default.
keep_failure_screenshot_in() { window_shot_dir=$1; }

window_clean_up() {
  local i
  for ((i = ${#window_exit_commands[@]} - 1; i >= 0; i--)); do
    eval "${window_exit_commands[i]}" || true
  done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# Progress, with the seconds since the script started.
step() { printf '%4ds  %s\n' "$SECONDS" "$*"; }

fail() {
  echo "$window_name: FAIL $*" >&2
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "(the X server on $DISPLAY had ended by then)" >&2
  fi
  if [ -n "$window_shot_dir" ] && [ -n "$xvfb_pid" ] &&
    import -window root "$window_shot_dir/$window_name-failure.png" 2>/dev/null; then
    echo "the screen at the failure: $window_shot_dir/$window_name-failure.png" >&2
  fi
  local log
  for log in "${window_logs[@]}"; do
    if [ -s "$log" ]; then
      echo "---- ${log##*/}" >&2
      tail -n 60 "$log" >&2
    fi
  done
  exit 1
}

# Fails unless every named command is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/packages/ lists it)"
  done
}

# Starts Xvfb with one screen of WIDTHxHEIGHTxDEPTH on a display number it
# picks itself (-displayfd), so that runs in parallel never collide, waits
# up to ten seconds for it, exports DISPLAY and says which it is. The
# scripts end one program and start the next at once; an X server resets
# itself when its last client leaves, and a program that connects during
# the reset finds no display (seen under the sanitizers, the server still
# running), so this one never resets (-noreset).
start_private_xvfb() {
  need_tools Xvfb
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  show_on_failure "$work/xvfb.log"
  wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  step "Xvfb on $DISPLAY"
}

# The same, made ready for a Qt program: its runtime folder in $work, and
# the xcb platform rather than whatever QT_QPA_PLATFORM the caller's
# environment names.
start_private_qt_display() {
  start_private_xvfb "$1"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

# Starts a program on the display and sets program_pid; its output goes to
# the end of $work/NAME.log, which fail shows. The program is ended at exit
# if it still runs.
program_pid=""
start_program() {
  local name=$1
  shift
  "$@" >>"$work/$name.log" 2>&1 &
  program_pid=$!
  if [ -z "${program_cleanup_set:-}" ]; then
    program_cleanup_set=yes
    at_exit stop_program
  fi
  show_on_failure "$work/$name.log"
}

# Ends the program that start_program started, if it still runs.
stop_program() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=""
}

# Runs a command every 0.1 s until it succeeds, for at most SECONDS.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The id of the first visible window titled exactly TITLE, or nothing.
visible_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}
has_window() { [ -n "$(visible_window "$1")" ]; }
has_no_window() { [ -z "$(visible_window "$1")" ]; }

# Waits up to SECONDS for a visible window titled exactly TITLE and prints
# its id; prints nothing when none came.
find_window() {
  wait_for "$2" has_window "$1" || true
  visible_window "$1"
}

# A message box of vemo's over its main window ($main): the first other
# visible window titled "vemo", left in $box; false while there is none.
box=""
find_box() {
  box=$(xdotool search --onlyvisible --name '^vemo$' 2>/dev/null | grep -vx "$main" | head -n 1 || true)
  [ -n "$box" ]
}

# Waits up to SECONDS until no visible window is titled TITLE.
window_gone() { wait_for "$2" has_no_window "$1"; }

focus_window() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "could not focus window $1"
}

# Gives WINDOW the focus and types the keys into it (xdotool's key names).
press_keys() {
  local window=$1
  shift
  focus_window "$window"
  xdotool key "$@" || fail "could not type $* into window $window"
}

# Opens the About box from MAIN with KEYS, closes it with Escape, and waits
# up to SECONDS for each; prints the box's window id on the way.
about_box_round_trip() {
  local main=$1 keys=$2 seconds=$3 about
  press_keys "$main" "$keys"
  about=$(find_window About "$seconds")
  [ -n "$about" ] || fail "$keys opened no About box"
  step "$keys opened the About box (window $about)"
  press_keys "$about" Escape
  window_gone About "$seconds" || fail "Escape left the About box open"
  step "Escape closed the About box"
}

# Answers a file dialog titled TITLE: waits up to ten seconds for it, types
# FILE over the name it offers, and presses Enter until it closes (a first
# Enter may only take a completion the dialog suggests).
answer_file_dialog() {
  local title=$1 file=$2 dialog tries
  dialog=$(find_window "$title" 10)
  [ -n "$dialog" ] || fail "no file dialog titled \"$title\" appeared"
  press_keys "$dialog" ctrl+a
  xdotool type --delay 5 "$file" || fail "could not type into the dialog \"$title\""
  for tries in 1 2 3; do
    xdotool key Return
    ! window_gone "$title" 2 || return 0
  done
  fail "the dialog \"$title\" stayed open after typing $file and Enter"
}

# Opens the Qt program VEMO without controls for one frame and sets `width`
# and `height` (its client area, as its record says), `plain_height` (the
# window's height) and `top` (the pixels from the window's top to its client
# area): where a controlled window's picture lies, its controls below it.
measure_client_area() {
  start_program vemo "$1" --seed 5 --frame-ms 16 --frames 1 --record "$work/plain.txt"
  main=$(find_window vemo 10)
  [ -n "$main" ] || fail "no window named vemo appeared"
  wait_for 10 record_has_frames "$work/plain.txt" 1 || fail "vemo recorded no frame"
  read -r _ _ _ _ _ width height <"$work/plain.txt"
  read -r _ _ _ plain_height < <(window_geometry "$main")
  top=$((plain_height - height))
  step "without controls: client area ${width}x${height}, ${top} pixels below the window's top"
  stop_program
}

# X, Y, WIDTH and HEIGHT of a window on the screen, in that order.
window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# True when WINDOW shows PICTURE (an image file) pixel for pixel as its
# client area, which lies at the window's bottom: flush with its left edge
# (BORDER 0, the default: a Qt window with no window manager), or inside a
# frame as wide at the left, right and bottom edges (BORDER "frame": a
# window under Wine). Sets `different` to the number of pixels that differ.
window_shows() {
  local picture=$1 window=$2 border=${3:-0} size width height
  size=$(identify -format '%wx%h' "$picture")
  width=${size%x*}
  height=${size#*x}
  read -r _ _ window_width window_height < <(window_geometry "$window")
  [ "$border" != frame ] || border=$(((window_width - width) / 2))
  window_area_shows "$picture" "$window" "$border" $((window_height - height - border))
}

# The same for a picture whose top-left corner lies at X, Y inside WINDOW
# (a client area with controls below it).
window_area_shows() {
  local picture=$1 window=$2 x=$3 y=$4 size
  size=$(identify -format '%wx%h' "$picture")
  import -window "$window" -depth 8 "$work/shown.png" || return 1
  convert "$work/shown.png" -crop "${size}+${x}+${y}" +repage "$work/shown-client.png"
  different=$(compare -metric AE "$work/shown-client.png" "$picture" null: 2>&1) || true
  [ "$different" = 0 ]
}

# The frames a run record (--record) holds so far, and whether it holds N.
record_frames() { grep -c '^[0-9][0-9]*$' "$1" 2>/dev/null || true; }
record_has_frames() { [ "$(record_frames "$1")" -ge "$2" ]; }

# A screenshot of the whole screen, or of one window, into FILE (the
# extension, or a prefix such as ppm:, names the format).
screenshot() {
  import -window "${2:-root}" -depth 8 "$1" || fail "the screenshot failed"
}

# Asks WINDOW to close the way a window manager's close button does: a
# WM_DELETE_WINDOW client message. (xdotool's windowclose destroys the
# window instead, which no program sees as a request.)
send_close_request() {
  python3 "$window_lib_dir/close-request.py" "$1" || fail "could not send the close request"
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to SECONDS for the program that start_program started to end and
# sets exit_status to its exit code; fails when it still runs then.
wait_for_exit() {
  local seconds=$1
  wait_for "$seconds" process_ended "$program_pid" ||
    fail "the program still runs $seconds s later"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}

# Wayland: weston on BACKEND, "headless" (no screen, no input devices at
# all) or "x11" (a window on the private X display, whose keyboard and
# pointer xdotool drives), with its pixman renderer (with the default one
# the screenshooter spins without an answer), on a socket of its own in a
# runtime folder of its own. Exports WAYLAND_DISPLAY and the Qt platform
# that uses it; weston stops at exit, and after five minutes in any case.
weston_pid=""
start_private_weston() {
  local backend=$1 socket="vemo-test-$$-$1"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  show_on_failure "$work/weston-$backend.log"
  timeout 300 weston --backend="$backend-backend.so" --use-pixman --no-config --idle-time=0 \
    --socket="$socket" --width=1024 --height=768 --debug >"$work/weston-$backend.log" 2>&1 &
  weston_pid=$!
  at_exit stop_private_weston
  wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston ($backend) did not start"
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
}

stop_private_weston() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  weston_pid=""
}

# A screenshot of the compositor's whole output into FILE (PNG), taken by
# weston-screenshooter, which weston allows with --debug.
wayland_screenshot() {
  local folder="$work/screenshooter"
  rm -rf "$folder"
  mkdir "$folder"
  (cd "$folder" && timeout 20 weston-screenshooter) >/dev/null 2>&1 ||
    fail "weston-screenshooter failed"
  mv "$folder"/wayland-screenshot*.png "$1" || fail "weston-screenshooter wrote no picture"
}
