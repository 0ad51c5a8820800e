#!/usr/bin/env bash
# How much processor the Qt program uses: CPU seconds (user + system) over
# SECONDS of wall time, in a private X server, without a frame clock, with
# --frame-ms 16, and after a frame limit. A measurement, not a test: it
# prints the figures and asserts nothing.
#
#   bash tools/measure-frame-pacing.sh [SECONDS]   (default 10; needs tools/build.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
vemo=build/shell/qt/vemo
[ -x "$vemo" ] || { echo "no $vemo: run tools/build.sh first" >&2; exit 1; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
xvfb_pid=
vemo_pid=
cleanup() {
  if [ -n "$vemo_pid" ]; then kill "$vemo_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source tests/private_xvfb.sh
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
  "$vemo" "$@" >"$work/vemo.log" 2>&1 &
  vemo_pid=$!
  timeout 10 xdotool search --sync --onlyvisible --name '^vemo$' >/dev/null ||
    fail "no window for vemo $*"
  sleep 1  # past the start
  local before after server_before server_after
  before=$(cpu_seconds "$vemo_pid")
  server_before=$(cpu_seconds "$xvfb_pid")
  sleep "$seconds"
  after=$(cpu_seconds "$vemo_pid")
  server_after=$(cpu_seconds "$xvfb_pid")
  kill "$vemo_pid"
  wait "$vemo_pid" 2>/dev/null || true
  vemo_pid=
  printf '%-30s vemo %s   X server %s\n' "$label" "$(share "$before" "$after")" \
    "$(share "$server_before" "$server_after")"
}

echo "CPU seconds over $seconds s of wall time (share of one core):"

measure "vemo (no frame clock)"
measure "vemo --frame-ms 16"  --frame-ms 16
measure "vemo --frames 100 (after it)" --frames 100
