# Sourced by the scripts that drive a program in a real X server.
#
# start_private_xvfb WIDTHxHEIGHTxDEPTH starts Xvfb on a display number it
# picks itself (-displayfd), so that runs in parallel never collide, waits
# up to ten seconds for it, and sets xvfb_pid and DISPLAY. It writes into
# "$work" and calls the script's own fail function if the server does not
# come up.
start_private_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# start_private_qt_display WIDTHxHEIGHTxDEPTH: the same, made ready for a Qt
# program: its runtime folder in "$work", and the xcb platform rather than
# whatever QT_QPA_PLATFORM the caller's environment names.
start_private_qt_display() {
  start_private_xvfb "$1"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}
