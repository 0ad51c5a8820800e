#!/usr/bin/env bash
# How the memory of the Qt program with --controls grows while it runs on
# the real clock, in a private X server: its resident memory (VmRSS) every
# few seconds for SECONDS (at least 70), the growth per minute after the
# first ten seconds (a least-squares line through those samples), and the
# rate at which the run stepped frames, from the record written at the
# close. The run keeps every frame it steps, so its memory grows with the
# frame rate; the goal is at most 1.6 MB a minute. A measurement, not a
# test: it prints the figures and asserts nothing.
#
#   bash bench/qt/measure-controls-memory.sh [SECONDS] [EVERY]
#   (defaults 75 and 5; needs tools/build.sh first)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-75}
every=${2:-5}
[ "$seconds" -ge 70 ] || { echo "measure for at least 70 seconds" >&2; exit 1; }
vemo=${VEMO_BUILD_DIR:-build}/shell/qt/vemo
[ -x "$vemo" ] || { echo "no $vemo: run tools/build.sh first" >&2; exit 1; }

source tests/lib/window.sh
window_begin measure-controls-memory
start_private_qt_display 1024x768x24

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

start_program vemo "$vemo" --controls --record "$work/run.txt"
main=$(find_window vemo 10)
[ -n "$main" ] || fail "no window for vemo --controls"
start=$SECONDS
samples="$work/samples"
: >"$samples"
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  process_ended "$program_pid" && fail "vemo ended during the measurement"
  echo "$((SECONDS - start)) $(rss_kb "$program_pid")" >>"$samples"
  sleep "$every"
done
echo "$((SECONDS - start)) $(rss_kb "$program_pid")" >>"$samples"
send_close_request "$main"
wait_for_exit 30
[ "$exit_status" -eq 0 ] || fail "vemo --controls ended with exit code $exit_status"

echo "vemo --controls on the real clock, VmRSS every ${every} s:"
awk '{ printf "  %4d s  %8.1f MB\n", $1, $2 / 1024 }' "$samples"
awk -v from=10 '
  $1 >= from { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2; first = first ? first : $1; last = $1 }
  END {
    if (n < 2) { print "too few samples after " from " s"; exit 1 }
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)  # kB a second
    printf "growth after the first %d s (%d s, %d samples): %.3f MB a minute\n",
      from, last - first, n, slope * 60 / 1024
  }' "$samples"
# The record holds every frame the run stepped and kept, with its elapsed
# milliseconds: the run's own frame rate, which the status line shows too.
frames=$(record_frames "$work/run.txt")
last_ms=$(grep '^[0-9][0-9]*$' "$work/run.txt" | tail -n 1)
awk -v f="$frames" -v ms="$last_ms" 'BEGIN {
  printf "frames stepped and kept: %d over %.1f s of the run: %.0f frames a second\n",
    f, ms / 1000, (ms > 0 ? f * 1000 / ms : 0) }'
