#!/usr/bin/env bash
# Installs what building and running vemo needs (tools/packages/run.txt and
# nothing else), builds only the two programs, and runs vemo. Without a
# display it says so and writes the demo as an animated GIF instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --no-recommends run
# The same build folder as tools/build.sh, which turns the tests and the
# benchmarks back on; here they would cost packages and minutes for nothing.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_CORE_ONLY=OFF \
  -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target vemo vemo-sim
# The window where a display answers, the GIF where none does.
source tools/lib/display.sh
if display_answers; then
  exec build/shell/qt/vemo
fi
echo "No display found: writing ten seconds of vemo to vemo.gif instead."
exec build/tools/vemo_sim/vemo-sim --gif vemo.gif
