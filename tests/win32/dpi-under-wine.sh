#!/usr/bin/env bash
# vemo.exe on denser screens, under Wine: at 96, 144 and 192 DPI (Wine's
# LogPixels, one private prefix each) a --seed 5 --frame-ms 16 --frames 120
# run records the 96-DPI client area, the same at every density, and its
# window shows vemo-sim's picture of that run enlarged by whole pixels
# (exactly 2 by 2 at 192 DPI) filling a client area of the 96-DPI one
# scaled; at 96 DPI the window is 400 by 400 as it always was. At 192 DPI
# Alt+? opens the About box and Escape closes it; Alt+F4 ends every run with
# exit code 0.
#
# Wine has one density for the whole session and never moves a window to a
# monitor of another, so the message Windows sends then (WM_DPICHANGED) is
# sent by a small Windows program of this test (send_dpi_change.c, built
# here with MinGW-w64) to the 96-DPI window: the window takes the suggested
# size, the record shows no new client area, and the picture is the same
# world enlarged 2 by 2. With --controls the same message also brings the
# controls' text to the new density: the status line's letters twice as
# tall, around a picture that is still the same world, doubled; G then
# shows the graph below it enlarged as the picture is, and a click on it
# the frame of the 96-DPI column under the mouse.
#
#   bash tests/win32/dpi-under-wine.sh VEMO_EXE VEMO_SIM CHECK_SCREENSHOT
#
# CHECK_SCREENSHOT is the Linux build's vemo_check_screenshot: its --scale
# enlarges vemo-sim's picture with the very function vemo.exe uses.
# Needs what run-under-wine.sh needs.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 VEMO_EXE VEMO_SIM CHECK_SCREENSHOT" >&2; exit 2; }
exe=$(realpath "$1")
sim=$(realpath "$2")
check=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../lib/window.sh"
source "$here/../lib/wine.sh"
window_begin dpi-under-wine
need_tools wine Xvfb xdotool xwininfo import convert compare identify timeout \
  x86_64-w64-mingw32-gcc
x86_64-w64-mingw32-gcc -O2 -o "$work/send_dpi_change.exe" "$here/send_dpi_change.c" ||
  fail "could not build send_dpi_change.exe"
build_read_controls
# Tall enough for the window with its controls and the graph at 192 DPI,
# which would otherwise be cut to the screen and take the graph's room
# from the picture.
start_wine "$exe" 1600x1400x24 "$work/prefix-96"
timeout 120 wineserver -k || true

# Sends WM_DPICHANGED to DPI with the window's place and a size of the
# frame FRAME_WIDTH x FRAME_HEIGHT around a client area CLIENT_WIDTH x
# CLIENT_HEIGHT.
send_dpi_change() {
  wine "$work/send_dpi_change.exe" "$1" 0 0 $(($2 + $4)) $(($3 + $5)) >"$work/send.log" 2>&1 ||
    fail "send_dpi_change failed: $(cat "$work/send.log")"
}

# The status line's place on the screen, and the height of its text there.
status_text_height() {
  local x y width height
  read -r x y width height < <(read_controls place status)
  import -window root -depth 8 "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "${width}x${height}+${x}+${y}" +repage -colorspace Gray \
    -threshold 50% -trim -format '%h' info:
}

unscaled=""
for dpi in 96 144 192; do
  if [ "$dpi" != 96 ]; then
    # A copy of the booted prefix: the same Wine, another density.
    cp -a "$work/prefix-96" "$work/prefix-$dpi"
    export WINEPREFIX="$work/prefix-$dpi"
    at_exit "WINEPREFIX='$WINEPREFIX' timeout 20 wineserver -k >/dev/null 2>&1"
  fi
  wine_dpi "$dpi"
  record=$work/run-$dpi.txt
  start_vemo --seed 5 --frame-ms 16 --frames 120 --record "$(winepath -w "$record")"
  wait_for 60 record_has_frames "$record" 120 || fail "$dpi DPI: the record holds no 120 frames"
  read -r _ _ _ _ _ client_width client_height <"$record"
  read -r _ _ outer_width outer_height < <(window_geometry "$main")
  if [ -z "$unscaled" ]; then
    unscaled="${client_width}x${client_height}"
    [ "${outer_width}x${outer_height}" = 400x400 ] ||
      fail "96 DPI: the window is ${outer_width}x${outer_height}, not 400x400"
    "$sim" --seed 5 --size "$unscaled" --frames 120 --frame-ms 16 --png "$work/expected.png" \
      >/dev/null
  fi
  [ "${client_width}x${client_height}" = "$unscaled" ] ||
    fail "$dpi DPI: the record names a ${client_width}x${client_height} client area, not the 96-DPI $unscaled"
  read -r screen_width screen_height < <("$check" --scale "$work/expected.png" "$dpi" \
    "$work/expected-$dpi.png") || fail "$dpi DPI: could not scale vemo-sim's picture"
  wait_for 30 window_shows "$work/expected-$dpi.png" "$main" frame ||
    fail "$dpi DPI: the window differs from vemo-sim's picture enlarged to ${screen_width}x${screen_height} in $different pixels"
  step "$dpi DPI: window ${outer_width}x${outer_height}, client area ${screen_width}x${screen_height} showing vemo-sim's ${unscaled} picture enlarged; the record names ${client_width}x${client_height}"
  if [ "$dpi" = 96 ]; then
    # To 192 DPI: the frame stays Wine's 96-DPI one, the client area doubles.
    frame_width=$((outer_width - client_width))
    frame_height=$((outer_height - client_height))
    sizes_before=$(grep -c '^size' "$record" || true)
    send_dpi_change 192 "$frame_width" "$frame_height" $((2 * client_width)) $((2 * client_height))
    "$check" --scale "$work/expected.png" 192 "$work/doubled.png" >/dev/null
    wait_for 30 window_shows "$work/doubled.png" "$main" frame ||
      fail "after WM_DPICHANGED to 192 DPI the window differs from vemo-sim's picture doubled in $different pixels"
    [ "$(grep -c '^size' "$record" || true)" = "$sizes_before" ] ||
      fail "after WM_DPICHANGED the record names another client area: $(grep '^size' "$record" | tail -n 1)"
    read -r _ _ moved_width moved_height < <(window_geometry "$main")
    step "WM_DPICHANGED to 192 DPI: window ${moved_width}x${moved_height}, the same world doubled, no new client area in the record"
  fi
  if [ "$dpi" = 192 ]; then
    about_box_round_trip "$main" alt+question 20
  fi
  end_vemo
  timeout 120 wineserver -k || true
done

# ---- WM_DPICHANGED with --controls, from 96 to 192 DPI
export WINEPREFIX="$work/prefix-96"
start_vemo --controls --seed 5 --frame-ms 16 --frames 30
at_last_frame() { read_controls text status | grep -q '^frame 29 '; }
wait_for 60 at_last_frame ||
  fail "--controls: the status line never reached frame 29: $(read_controls text status)"
read -r _ picture_y picture_width picture_height < <(read_controls place picture)
read -r _ status_y _ status_height < <(read_controls place status)
read -r _ _ outer_width outer_height < <(window_geometry "$main")
client_height=$((status_y + status_height - picture_y))
text_96=$(status_text_height)
send_dpi_change 192 $((outer_width - picture_width)) $((outer_height - client_height)) \
  $((2 * picture_width)) $((2 * client_height))
picture_doubled() {
  [ "$(read_controls place picture | cut -d' ' -f3-)" = "$((2 * picture_width)) $((2 * picture_height))" ]
}
wait_for 30 picture_doubled ||
  fail "--controls: after WM_DPICHANGED to 192 DPI the picture is $(read_controls place picture | cut -d' ' -f3-)"
# The text takes the new font with its next paint, which may come after
# the picture's new place.
status_text_enlarged() {
  text_192=$(status_text_height) && [ "$text_192" -ge $((2 * text_96 - 2)) ]
}
wait_for 10 status_text_enlarged ||
  fail "--controls: the status line's text is $text_192 pixels tall at 192 DPI, $text_96 at 96: not enlarged"
"$sim" --seed 5 --size "${picture_width}x${picture_height}" --frames 30 --frame-ms 16 \
  --png "$work/controls.png" >/dev/null
"$check" --scale "$work/controls.png" 192 "$work/controls-doubled.png" >/dev/null
read -r picture_x picture_y _ _ < <(read_controls place picture)
read -r window_x window_y _ _ < <(window_geometry "$main")
wait_for 30 window_area_shows "$work/controls-doubled.png" "$main" $((picture_x - window_x)) \
  $((picture_y - window_y)) ||
  fail "--controls: after WM_DPICHANGED the picture differs from vemo-sim's doubled in $different pixels"
step "--controls, WM_DPICHANGED to 192 DPI: the status line's text $text_96 -> $text_192 pixels tall, the picture the same world doubled"
# The graph at 192 DPI below the picture, which keeps its size: the
# legend's and the numbers' lines 36 screen pixels tall each, the legend's
# squares 20 on a side, and the strip 128 tall, its columns of frames 0 to
# 29 two screen pixels each; a click on the second screen pixel of column 10 shows frame 10, paused
# first so that the run does not step on from there.
picture_place=$(read_controls place picture)
press_keys "$main" space g
wait_for 10 eval '[ "$(read_controls shown graph)" = yes ]' || fail "--controls at 192 DPI: G showed no graph"
# Above the strip the legend's and the numbers' lines, 36 pixels each.
[ "$(read_controls place graph-legend)" = \
  "$picture_x $((picture_y + 2 * picture_height)) $((2 * picture_width)) 36" ] ||
  fail "--controls at 192 DPI: the graph's legend stands at $(read_controls place graph-legend)"
read -r graph_x graph_y graph_width graph_height < <(read_controls place graph)
[ "$graph_x $graph_y $graph_width $graph_height" = \
  "$picture_x $((picture_y + 2 * picture_height + 72)) $((2 * picture_width)) 128" ] ||
  fail "--controls at 192 DPI: the graph stands at $graph_x $graph_y $graph_width $graph_height"
wait_for 10 eval '[ "$(read_controls place picture)" = "$picture_place" ]' ||
  fail "--controls at 192 DPI: with the graph the picture stands at $(read_controls place picture), not $picture_place"
wait_for 10 eval '[[ "$(legend_swatches 20)" =~ ^[0-9]+( [0-9]+){5}$ ]]' ||
  fail "--controls at 192 DPI: the legend's squares of 20 pixels stand at \"$(legend_swatches 20)\""
wait_for 10 eval '[ "$(graph_columns)" = "0-59 2 58-59" ]' ||
  fail "--controls at 192 DPI: the graph of frames 0 to 29 draws \"$(graph_columns)\", not columns 0-59 in both energies' colours"
xdotool mousemove $((graph_x + 21)) $((graph_y + 64)) click 1
wait_for 20 eval 'read_controls text status | grep -q "^frame 10 .* paused  E "' ||
  fail "--controls at 192 DPI: a click on the graph's column 10 shows \"$(read_controls text status)\""
step "--controls at 192 DPI: G showed the graph doubled below the picture, which kept its size; a click on its column 10 showed frame 10"
end_vemo
echo "Wine DPI run passed in ${SECONDS} s"
