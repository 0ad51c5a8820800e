# Whether a display answers, for tools/run.sh to choose between the window
# and the demo GIF: an X server, asked through xdpyinfo (a DISPLAY nobody
# serves shows only when vemo fails), or a Wayland compositor, known by its
# socket (a desktop without Xwayland names no DISPLAY at all). WAYLAND_DISPLAY
# is a name under XDG_RUNTIME_DIR or an absolute path.
x_display_answers() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

wayland_display_answers() {
  local socket=${WAYLAND_DISPLAY:-}
  case $socket in
    '') return 1 ;;
    /*) ;;
    *) socket="${XDG_RUNTIME_DIR:-}/$socket" ;;
  esac
  [ -S "$socket" ]
}

display_answers() { x_display_answers || wayland_display_answers; }
