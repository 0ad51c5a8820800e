#!/usr/bin/env bash
# A clip's size against vemo-sim's every-frame --gif, ten seconds of the
# default window (384x341) for each of a few seeds: at frame-ms 20 the two
# hold the very same pictures, one a frame; at the default frame-ms 40 the
# clip shows each frame twice, fifty pictures a second against --gif's 25.
# Also the seconds each takes to step, draw and write. A measurement, not
# a check: tests/tools/check-clip.py holds the clips to their pixels.
#
#   bash bench/measure-clip-size.sh [SEED...]   (default 1 5 7)
#
# Uses the main build's vemo-sim (VEMO_BUILD_DIR, default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
sim=$(realpath "${VEMO_BUILD_DIR:-build}/tools/vemo_sim/vemo-sim")
[ -x "$sim" ] || { echo "no vemo-sim in ${VEMO_BUILD_DIR:-build}: bash tools/build.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 5 7)

# Prints the seconds `vemo-sim ARGS` takes; the file it writes is left.
timed() {
  local start end
  start=$(date +%s.%N)
  "$sim" "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l | xargs printf '%.2f'
}

printf '%-5s %-9s %12s %6s %12s %6s %7s\n' seed frame-ms "--gif bytes" s "clip bytes" s ratio
for seed in "${seeds[@]}"; do
  for frame_ms in 20 40; do
    frames=$((10000 / frame_ms))
    run=(--seed "$seed" --frame-ms "$frame_ms" --frames "$frames")
    every_s=$(timed "${run[@]}" --gif "$work/every.gif")
    clip_s=$(timed "${run[@]}" --gif "$work/clip.gif" --from 0)
    every=$(stat -c %s "$work/every.gif")
    clip=$(stat -c %s "$work/clip.gif")
    printf '%-5s %-9s %12s %6s %12s %6s %7s\n' "$seed" "$frame_ms" "$every" "$every_s" "$clip" \
      "$clip_s" "$(echo "$clip / $every" | bc -l | xargs printf '%.3f')"
  done
done
