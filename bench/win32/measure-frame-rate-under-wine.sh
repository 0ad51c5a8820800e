#!/usr/bin/env bash
# How many frames a second vemo.exe draws under Wine on a private X server
# with no frame clock: it runs for SECONDS, then Alt+F4 ends it. A
# measurement, not a test: it prints the figures and asserts nothing about
# speed.
#
#   bash bench/win32/measure-frame-rate-under-wine.sh SECONDS build/win32/shell/win32/vemo.exe
#
# The frames are counted from outside: every frame reads the millisecond
# clock exactly once, and Wine's relay trace, limited to winmm.timeGetTime,
# logs each call with a time stamp. The program itself is the one users get;
# the trace costs a little time per frame, so the figure is slightly low.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 SECONDS VEMO_EXE" >&2; exit 2; }
seconds=$1
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../../tests/lib/window.sh"
source "$here/../../tests/lib/wine.sh"
window_begin measure-frame-rate-under-wine
start_wine "$2"

wine_setting 'HKCU\Software\Wine\Debug' RelayInclude REG_SZ winmm.timeGetTime
WINEDEBUG=-all,+relay,+timestamp start_vemo
mv "$work/vemo.$vemo_runs.log" "$work/relay.trace"
sleep "$seconds"
end_vemo
# The first second holds the start; count whole seconds after it.
grep -a 'Call winmm.timeGetTime' "$work/relay.trace" | cut -d. -f1 | uniq -c | sed '1d;$d' |
  awk '{ n++; sum += $1; if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
       END { if (!n) exit 1
             printf "frames per second over %d s: mean %d, min %d, max %d\n", n, sum / n, min, max }' ||
  fail "no frames counted"
