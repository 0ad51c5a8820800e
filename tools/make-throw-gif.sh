#!/usr/bin/env bash
# Re-makes docs/throw.gif, the README's picture of a throw: the run file
# tests/lib/runs/throw-seed-3.vemorun (a ball taken from the pile, lifted
# and thrown back into it, saved from a window with controls) replayed by
# vemo-sim, which draws every frame as the window did, the held ball's ring
# included. Builds vemo-sim into build/ first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc)" --target vemo-sim >/dev/null
mkdir -p docs
build/tools/vemo_sim/vemo-sim --replay tests/lib/runs/throw-seed-3.vemorun --gif docs/throw.gif
