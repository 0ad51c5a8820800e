# Sourced after window.sh by the scripts that drive vemo.exe under Wine: a
# private X server, a fresh Wine prefix in $work whose windows Wine leaves
# unmanaged, and vemo.exe started, waited for and ended.
#
#   source tests/lib/window.sh
#   source tests/lib/wine.sh
#   window_begin NAME
#   start_wine PATH/TO/vemo.exe     # the display and the prefix
#   start_vemo --seed 5             # sets $main to its window's id
#   press_keys "$main" alt+F4
#   expect_exit_zero Alt+F4
#
# A fresh prefix costs a wineboot (seconds to a minute); every wait is
# bounded, and each step says how long the script has run.

# Starts Xvfb and makes the prefix vemo.exe (EXE) runs in. A failure leaves
# its screenshot beside EXE.
start_wine() {
  wine_exe=$(realpath "$1")
  vemo_runs=0
  need_tools wine Xvfb xdotool import python3 timeout
  keep_failure_screenshot_in "$(dirname "$wine_exe")"
  # Ends this prefix's processes, and only those.
  at_exit 'timeout 20 wineserver -k >/dev/null 2>&1'

  export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  # No .NET or HTML engine: nothing here needs them, and the prompts to
  # install them would hold up the prefix's creation.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset WINELOADER WINESERVER

  step "starting Xvfb"
  start_private_xvfb 1024x768x24

  step "creating a fresh Wine prefix"
  show_on_failure "$work/wineboot.log"
  show_on_failure "$work/reg.log"
  timeout 300 wine wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
  # Unmanaged windows: with no window manager on the display, Wine would
  # otherwise wait for one each time a window is hidden or destroyed.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >"$work/reg.log" 2>&1 || fail "could not set Managed=N"
  timeout 120 wineserver --wait || true
  step "prefix ready"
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
