#!/usr/bin/env bash
# Installs what vemo needs, builds it and runs it. Without a display it says
# so and writes the demo as an animated GIF instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
# A DISPLAY that cannot be reached makes Qt abort, so ask the server first.
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/shell/qt/vemo
fi
echo "No display found: writing ten seconds of vemo to vemo.gif instead."
exec build/tools/vemo_sim/vemo-sim --gif vemo.gif
