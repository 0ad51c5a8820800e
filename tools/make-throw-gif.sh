#!/usr/bin/env bash
# Re-makes docs/throw.gif, the README's picture of a throw: the run file
# tests/lib/runs/throw-seed-3.vemorun (a ball taken from the pile, lifted
# and thrown back into it, saved from a window with controls) replayed by
# vemo-sim, which draws every frame as the window did, the held ball's ring
# included. Builds vemo-sim in the main build first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh vemo-sim >/dev/null
mkdir -p docs
${VEMO_BUILD_DIR:-build}/tools/vemo_sim/vemo-sim --replay tests/lib/runs/throw-seed-3.vemorun --gif docs/throw.gif
