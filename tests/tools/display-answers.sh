#!/usr/bin/env bash
# tools/run.sh's question, whether a display answers, in each way a machine
# names one or none: the window where one answers, the GIF where none does.
# A Wayland compositor is known by its socket; an X display has to answer.
set -euo pipefail
display_lib="$(cd "$(dirname "$0")/../../tools/lib" && pwd)/display.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
  "$work/runtime/wayland-7"
touch "$work/runtime/not-a-socket"
failed=0

# An X display number that no server of this machine has a socket for.
unserved=":$((RANDOM % 400 + 600))"
while [ -e "/tmp/.X11-unix/X${unserved#:}" ]; do unserved=":$((${unserved#:} + 1))"; done

# what | answers (yes/no) | the environment
cases=(
  "no display named|no|"
  "an X display nobody serves|no|DISPLAY=$unserved"
  "a Wayland socket by name|yes|WAYLAND_DISPLAY=wayland-7"
  "a Wayland socket by absolute path|yes|WAYLAND_DISPLAY=$work/runtime/wayland-7"
  "a Wayland name with no socket|no|WAYLAND_DISPLAY=wayland-8"
  "a Wayland name that is a plain file|no|WAYLAND_DISPLAY=not-a-socket"
  "a Wayland name and no runtime folder|no|WAYLAND_DISPLAY=wayland-7 XDG_RUNTIME_DIR="
  "an X display nobody serves beside a Wayland socket|yes|DISPLAY=$unserved WAYLAND_DISPLAY=wayland-7"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what expected settings <<<"$row"
  read -ra assignments <<<"$settings"
  answer=no
  if env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" "${assignments[@]}" \
    bash -c 'source "$1"; display_answers' _ "$display_lib"; then
    answer=yes
  fi
  if [ "$answer" = "$expected" ]; then
    echo "$what: $answer"
  else
    echo "FAIL $what: answered $answer, not $expected"
    failed=1
  fi
done
exit "$failed"
