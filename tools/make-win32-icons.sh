#!/usr/bin/env bash
# Writes the Windows program's icons from the PNGs in shell/icons/:
# vemo.ico (32 by 32 and 16 by 16) and vemo-small.ico (16 by 16), every
# image 4 bits per pixel (16 colours) with an AND mask for the transparent
# part. The results are kept next to the PNGs; rerun this after the PNGs
# change. Needs icoutils. An optional argument writes them into another
# folder instead (the Windows check does, to catch stale icons).
set -euo pipefail
out=$(realpath "${1:-$(dirname "$0")/../shell/icons}")
cd "$(dirname "$0")/../shell/icons"
icotool --create --bit-depth=4 --output="$out/vemo.ico" vemo-32.png vemo-16.png
icotool --create --bit-depth=4 --output="$out/vemo-small.ico" vemo-16.png
