#!/usr/bin/env bash
# Re-makes docs/vemo.gif, the picture at the top of the README: four seconds
# of the demo from a fixed seed, at the window's client size, drawn by
# vemo-sim (so, pixel for pixel, what the window shows). 12.5 frames a second
# keep it near 300 kB; vemo-sim's 25 would double that. Builds vemo-sim in the
# main build first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh vemo-sim >/dev/null
mkdir -p docs
${VEMO_BUILD_DIR:-build}/tools/vemo_sim/vemo-sim --seed 1 --frames 50 --frame-ms 80 --gif docs/vemo.gif
