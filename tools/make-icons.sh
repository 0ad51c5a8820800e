#!/usr/bin/env bash
# Draws the program's icon: three overlapping discs in the position colours
# of the lowest, a middle and the highest ball, laid out on a 32 by 32 grid.
# The window icons, 32 by 32 and 16 by 16, are drawn in a 16-colour palette
# without smoothing, for the Windows resources too. The menu icons of the
# desktop's icon theme, 48 to 256 pixels, are drawn afresh at each size from
# the same layout, smoothed and in full colour, never scaled up from a
# smaller picture. The results are kept in shell/icons/; rerun this only to
# change the picture. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../shell/icons"

GREEN='rgb(38,166,102)'
PURPLE='rgb(135,7,199)'
ORANGE='rgb(231,103,39)'

draw_window_icon() {  # size, then the discs scaled to it
  local size=$1 s=$2
  convert -size "${size}x${size}" xc:none -stroke black -strokewidth 1 \
    -fill "$GREEN"  -draw "circle $((10*s/8)),$((22*s/8)) $((10*s/8)),$((15*s/8))" \
    -fill "$PURPLE" -draw "circle $((21*s/8)),$((21*s/8)) $((21*s/8)),$((13*s/8))" \
    -fill "$ORANGE" -draw "circle $((15*s/8)),$((10*s/8)) $((15*s/8)),$((3*s/8))" \
    +antialias -colors 15 -type PaletteAlpha -depth 4 "PNG8:vemo-${size}.png"
}

# A disc of the 32-grid layout (centre x, centre y, radius) at size N: pixel
# centres scale as (c + 0.5) * N / 32 - 0.5, lengths as N / 32. Printed as
# ImageMagick's circle (centre, then a point on the edge).
circle() {
  awk -v n="$1" -v x="$2" -v y="$3" -v r="$4" 'BEGIN {
    k = n / 32; cx = (x + 0.5) * k - 0.5; cy = (y + 0.5) * k - 0.5
    printf "circle %g,%g %g,%g", cx, cy, cx, cy - r * k }'
}

draw_theme_icon() {  # size
  local size=$1
  # -strip: no time stamps, so an unchanged picture gives unchanged bytes.
  convert -size "${size}x${size}" xc:none -stroke black -strokewidth "$(awk -v n="$size" 'BEGIN { print n / 32 }')" \
    -fill "$GREEN"  -draw "$(circle "$size" 10 22 7)" \
    -fill "$PURPLE" -draw "$(circle "$size" 21 21 8)" \
    -fill "$ORANGE" -draw "$(circle "$size" 15 10 7)" \
    -strip "PNG32:vemo-${size}.png"
}

draw_window_icon 32 8
draw_window_icon 16 4
for size in 48 64 128 256; do
  draw_theme_icon "$size"
done
