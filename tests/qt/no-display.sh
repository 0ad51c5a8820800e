#!/usr/bin/env bash
# vemo where no display answers: one line that says so (and names vemo-sim),
# nothing on standard output, exit code 1, no core dump. Each way of having
# no display: none named, an X display nobody serves, a Wayland socket that
# is not there, and the Wayland platform asked for by name.
#
# usage: no-display.sh VEMO
set -euo pipefail
vemo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failed=0

# An X display number that no server of this machine has a socket for.
unserved=":$((RANDOM % 400 + 600))"
while [ -e "/tmp/.X11-unix/X${unserved#:}" ]; do unserved=":$((${unserved#:} + 1))"; done

check() {
  local what=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
    "$@" timeout 30 "$vemo" --seed 1 >"$work/out" 2>"$work/err" || status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" != 1 ] || [ -s "$work/out" ] || [ "$lines" != 1 ] ||
    ! grep -q '^vemo: no display to open the window on .*vemo-sim' "$work/err"; then
    echo "FAIL $what: exit code $status, $lines lines on standard error:" >&2
    cat "$work/err" "$work/out" >&2
    failed=1
  else
    echo "$what: exit code 1, \"$(cat "$work/err")\""
  fi
}

check "no display named"
check "an X display nobody serves" DISPLAY="$unserved"
check "a Wayland socket that is not there" WAYLAND_DISPLAY=vemo-no-such-socket
check "QT_QPA_PLATFORM=wayland with no compositor" QT_QPA_PLATFORM=wayland \
  WAYLAND_DISPLAY=vemo-no-such-socket
exit "$failed"
