#!/usr/bin/env bash
# How much processor the Qt program uses: CPU seconds (user + system) over
# SECONDS of wall time, in a private X server, without a frame clock, with
# --frame-ms 16, and after a frame limit. A measurement, not a test: it
# prints the figures and asserts nothing.
#
#   bash bench/qt/measure-frame-pacing.sh [SECONDS]   (default 10; needs tools/build.sh first)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
vemo=${VEMO_BUILD_DIR:-build}/shell/qt/vemo
[ -x "$vemo" ] || { echo "no $vemo: run tools/build.sh first" >&2; exit 1; }

source tests/lib/window.sh
window_begin measure-frame-pacing
start_private_qt_display 1024x768x24

ticks=$(getconf CLK_TCK)
# CPU seconds of a process so far: user and system time from /proc.
cpu_seconds() {
  awk -v t="$ticks" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$1/stat"
}
# "CPU s (percent of one core)" of a difference over the measured time.
share() {
  awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%5.2f (%3.0f%%)", b - a, (b - a) * 100 / s }'
}

measure() {
  local label=$1
  shift
  start_program vemo "$vemo" "$@"
  [ -n "$(find_window vemo 10)" ] || fail "no window for vemo $*"
  sleep 1  # past the start
  local before after server_before server_after
  before=$(cpu_seconds "$program_pid")
  server_before=$(cpu_seconds "$xvfb_pid")
  sleep "$seconds"
  after=$(cpu_seconds "$program_pid")
  server_after=$(cpu_seconds "$xvfb_pid")
  stop_program
  printf '%-30s vemo %s   X server %s\n' "$label" "$(share "$before" "$after")" \
    "$(share "$server_before" "$server_after")"
}

echo "CPU seconds over $seconds s of wall time (share of one core):"

measure "vemo (no frame clock)"
measure "vemo --frame-ms 16"  --frame-ms 16
measure "vemo --frames 100 (after it)" --frames 100
