# Sourced after window.sh by the scripts that drive vemo.exe under Wine: a
# private X server, a fresh Wine prefix in $work whose windows Wine leaves
# unmanaged, and vemo.exe started, waited for and ended.
#
#   source tests/lib/window.sh
#   source tests/lib/wine.sh
#   window_begin NAME
#   start_wine PATH/TO/vemo.exe     # the display and the prefix
#   start_vemo --seed 5             # sets $main to its window's id
#   menu_marks v 3                  # the View menu's check marks: "yes no no"
#   press_keys "$main" alt+F4
#   expect_exit_zero Alt+F4
#
# A fresh prefix costs a wineboot (seconds to a minute); every wait is
# bounded, and each step says how long the script has run.

# Wine: a fresh 64-bit prefix in FOLDER, made the current one (WINEPREFIX),
# with unmanaged windows: with no window manager on the display Wine would
# otherwise wait for one each time a window is hidden or destroyed. No .NET
# or HTML engine: nothing here needs them, and the prompts to install them
# would hold up the prefix's creation. Its processes, and only those, end
# at exit. A fresh prefix costs a wineboot (seconds to a minute).
wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset WINELOADER WINESERVER
  at_exit "WINEPREFIX='$1' timeout 20 wineserver -k >/dev/null 2>&1"
  show_on_failure "$work/wineboot.log"
  timeout 300 wine wineboot --init >>"$work/wineboot.log" 2>&1 || fail "wineboot failed"
  wine_setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
}

# Sets a registry value in the current prefix and waits until it is written.
wine_setting() {
  timeout 60 wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >>"$work/wineboot.log" 2>&1 ||
    fail "could not set $2 in $1"
  timeout 120 wineserver --wait || true
}

# The screen density of the current prefix in dots per inch, as a user sets
# it in Wine's configuration: the LogPixels value read at the next start.
wine_dpi() { wine_setting 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$1"; }

# Starts Xvfb with a screen of SCREEN (1024x768x24 unless given) and makes a
# fresh prefix in PREFIX ($work/prefix unless given) for vemo.exe (EXE) to
# run in. A failure leaves its screenshot beside EXE.
start_wine() {
  wine_exe=$(realpath "$1")
  vemo_runs=0
  need_tools wine Xvfb xdotool import python3 timeout
  keep_failure_screenshot_in "$(dirname "$wine_exe")"
  start_private_xvfb "${2:-1024x768x24}"
  step "creating a fresh Wine prefix"
  wine_prefix "${3:-$work/prefix}"
  step "prefix ready"
}

# What vemo.exe's controls show, read by a small Windows program
# (tests/win32/read_controls.c), which build_read_controls builds first:
#   read_controls text status | read_controls place picture
#   click_control step-forward
#   graph_columns                   # the graph strip's drawn columns: "0-20 2"
build_read_controls() {
  need_tools x86_64-w64-mingw32-gcc
  x86_64-w64-mingw32-gcc -O2 -I "$window_lib_dir/../../shell/win32" \
    -o "$work/read_controls.exe" "$window_lib_dir/../win32/read_controls.c" ||
    fail "could not build read_controls.exe"
}
read_controls() { wine "$work/read_controls.exe" "$@" 2>"$work/read.log" | tr -d '\r'; }

# Clicks the middle of CONTROL (a name read_controls knows) in vemo.exe's
# window ($main), which also gives it the keyboard focus; with KEY (as
# xdotool names it) held, if given.
click_control() {
  local x y width height held=() released=()
  [ $# -lt 2 ] || { held=(keydown "$2"); released=(keyup "$2"); }
  read -r x y width height < <(read_controls place "$1")
  focus_window "$main"
  xdotool mousemove $((x + width / 2)) $((y + height / 2)) "${held[@]}" click 1 "${released[@]}"
}

# A file dialog titled TITLE: types PATH (Windows form) over the suggested
# name and presses Enter.
through_dialog() {
  local dialog
  dialog=$(find_window "$1" 30)
  [ -n "$dialog" ] || fail "no \"$1\" dialog"
  press_keys "$dialog" ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  window_gone "$1" 30 || fail "the \"$1\" dialog stayed open"
}

# The open menus of vemo.exe: its visible windows without a name (the
# main window, its message boxes and dialogs all have one), a line each.
menu_popups() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^vemo\.exe$' 2>/dev/null); do
    [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ] || echo "$id"
  done
}

# A screenshot of the open menu's popup into FILE, once two taken a moment
# apart agree (the popup is mapped before it is painted).
steady_menu_shot() {
  local popup
  popup=$(menu_popups | head -n 1)
  [ -n "$popup" ] || return 1
  import -window "$popup" -depth 8 "$1" 2>/dev/null || return 1
  sleep 0.2
  import -window "$popup" -depth 8 "$1.again.png" 2>/dev/null || return 1
  [ "$(compare -metric AE "$1" "$1.again.png" null: 2>&1)" = 0 ]
}

# The check marks of the menu that Alt+LETTER opens in vemo.exe's window
# ($main), of ITEMS items: "yes" or "no" each, read off its popup
# (tests/win32/menu-marks.py). The menu is closed again by Escape (a
# second Escape leaves the menu bar). Fails when no menu opens.
menu_marks() {
  press_keys "$main" "alt+$1"
  wait_for 10 steady_menu_shot "$work/menu.png" || fail "Alt+$1 opened no menu"
  xdotool key Escape Escape
  wait_for 10 eval '[ -z "$(menu_popups)" ]' || fail "the menu of Alt+$1 stayed open"
  /usr/bin/python3 "$window_lib_dir/../win32/menu-marks.py" "$work/menu.png" "$2" ||
    fail "the menu of Alt+$1 could not be read"
}

# Fails when Alt+LETTER opens a menu in vemo.exe's window within SECONDS.
no_menu_opens() {
  press_keys "$main" "alt+$1"
  ! wait_for "$2" eval '[ -n "$(menu_popups)" ]' || fail "Alt+$1 opened a menu"
  xdotool key Escape
}

# The columns of vemo.exe's graph strip drawn now, read off a screenshot
# (tests/win32/graph-columns.py): "FIRST-LAST COLOURS", or "none".
graph_columns() {
  local x y width height
  read -r x y width height < <(read_controls place graph)
  screenshot "$work/screen.png"
  convert "$work/screen.png" -crop "${width}x${height}+${x}+${y}" +repage "$work/graph.png"
  /usr/bin/python3 "$window_lib_dir/../win32/graph-columns.py" "$work/graph.png"
}

# The left columns of the colour squares of vemo.exe's graph legend, each
# SIDE screen pixels on a side, in the legend's order, read off a
# screenshot (tests/win32/legend-swatches.py); "none" for a colour missing.
legend_swatches() {
  local x y width height
  read -r x y width height < <(read_controls place graph-legend)
  screenshot "$work/screen.png"
  convert "$work/screen.png" -crop "${width}x${height}+${x}+${y}" +repage "$work/legend.png"
  /usr/bin/python3 "$window_lib_dir/../win32/legend-swatches.py" "$work/legend.png" "$1"
}

# What the numbers line beside the graph should read at frame FRAME of
# vemo-sim's --csv file CSV: each figure rounded to one decimal on its own,
# "-0.0" written "0.0".
numbers_of_frame() {
  /usr/bin/python3 - "$1" "$2" <<'EOF'
import csv
import sys

def tenths(text):
    written = format(float(text), ".1f")
    return "0.0" if written == "-0.0" else written

for row in csv.DictReader(open(sys.argv[1])):
    if row["frame"] == sys.argv[2]:
        e, k, u = (tenths(row[name]) for name in ("energy", "kinetic", "potential"))
        px, py = tenths(row["momentum_x"]), tenths(row["momentum_y"])
        print(f"E {e} = K {k} + U {u}  p ({px}, {py})")
EOF
}

vemo_window_or_exit() { has_window vemo || [ -s "$work/exit.$vemo_runs" ]; }

# Starts vemo.exe with the given options and sets $main to its window; the
# exit code lands in $work/exit.N when the program ends, its output in
# $work/vemo.N.log (N counts the runs, $vemo_runs the last).
start_vemo() {
  vemo_runs=$((vemo_runs + 1))
  rm -f "$work/exit.$vemo_runs"
  show_on_failure "$work/vemo.$vemo_runs.log"
  (
    set +e
    wine "$wine_exe" "$@" >"$work/vemo.$vemo_runs.log" 2>&1
    echo $? >"$work/exit.$vemo_runs"
  ) &
  wait_for 120 vemo_window_or_exit || fail "no visible window \"vemo\" after 120 s"
  [ ! -s "$work/exit.$vemo_runs" ] ||
    fail "vemo.exe ended with exit code $(cat "$work/exit.$vemo_runs") before showing its window"
  main=$(visible_window vemo)
  step "window \"vemo\" is up (X window $main)"
}

# Waits up to 30 s for the last vemo.exe started to end, and fails unless it
# ended with exit code 0; WHAT (the way it was ended) names it in the lines.
expect_exit_zero() {
  wait_for 30 test -s "$work/exit.$vemo_runs" || fail "vemo.exe still running 30 s after $1"
  local code
  code=$(cat "$work/exit.$vemo_runs")
  [ "$code" = 0 ] || fail "vemo.exe ended with exit code $code after $1"
  step "$1 ended vemo.exe with exit code 0"
}

# Ends the last vemo.exe started with Alt+F4, as a user closes the window,
# and fails unless it ended with exit code 0.
end_vemo() {
  press_keys "$main" alt+F4
  expect_exit_zero Alt+F4
}
