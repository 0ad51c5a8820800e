#!/usr/bin/env bash
# Re-makes docs/controls.png, the README's picture of vemo --controls: the
# window in a private X server (no window manager, so no frame around it),
# run from a fixed seed on a fixed frame clock, paused by its keys at frame
# 90, so that the picture and its status line come out the same each time.
# Builds vemo in the main build first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh vemo >/dev/null
vemo=${VEMO_BUILD_DIR:-build}/shell/qt/vemo
out=$PWD/docs/controls.png

source tests/lib/window.sh
window_begin make-controls-png
need_tools Xvfb xdotool import convert
start_private_qt_display 1024x768x24
start_program vemo "$vemo" --controls --seed 5 --frame-ms 16
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window named vemo appeared"
sleep 0.5
# Paused, the timeline (it has the focus) to frame 0, then 90 steps forward.
press_keys "$main" space Home
xdotool key --delay 10 --repeat 90 Right
sleep 1
mkdir -p docs
screenshot "$work/window.png" "$main"
# Eight-bit colour keeps it small; the balls' colours survive the palette.
convert "$work/window.png" -strip -colors 256 PNG8:"$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
