#!/usr/bin/env bash
# Draws the program's icon (three overlapping discs in the position colours
# of the lowest, a middle and the highest ball) at 32 by 32 and 16 by 16 in a
# 16-colour palette. The results are kept in shell/icons/; rerun this only to
# change the picture. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../shell/icons"
draw() {  # size, then the discs scaled to it
  local size=$1 s=$2
  convert -size "${size}x${size}" xc:none -stroke black -strokewidth 1 \
    -fill 'rgb(38,166,102)'  -draw "circle $((10*s/8)),$((22*s/8)) $((10*s/8)),$((15*s/8))" \
    -fill 'rgb(135,7,199)'   -draw "circle $((21*s/8)),$((21*s/8)) $((21*s/8)),$((13*s/8))" \
    -fill 'rgb(231,103,39)'  -draw "circle $((15*s/8)),$((10*s/8)) $((15*s/8)),$((3*s/8))" \
    +antialias -colors 15 -type PaletteAlpha -depth 4 "PNG8:vemo-${size}.png"
}
draw 32 8
draw 16 4
