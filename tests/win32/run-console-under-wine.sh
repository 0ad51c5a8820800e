#!/usr/bin/env bash
# Runs a Windows console program under Wine: the emulator that ctest and the
# platform check run the cross-built tests and vemo-sim through.
#
#   bash tests/win32/run-console-under-wine.sh PREFIX PROGRAM.exe [ARGUMENT...]
#
# PREFIX is a Wine prefix of the build's own, made on first use (a wineboot,
# half a minute or so) by one caller while any others wait for it. No display
# is needed or used, and Wine's own messages are off. A program's text
# output has CRLF line ends under Wine; they become LF here, so that ctest's
# patterns, GoogleTest's test discovery and byte-for-byte comparisons with
# native output see the same text. The program's exit status is kept; its
# output comes when it has ended.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
prefix=$(realpath -m "$1")
shift

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine: nothing here needs them, and the prompts to
# install them would hold up the prefix's creation.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY WINELOADER WINESERVER

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver --wait
    fi
  ) 9>"$prefix.lock"
fi

# The output goes to files first: a Wine call that starts the server also
# starts Wine's own background processes, and they keep the output open as
# long as the server runs, so that whoever reads a pipe from here (ctest)
# would wait for the server to go.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" || status=$?
tr -d '\r' <"$out"
tr -d '\r' <"$err" >&2
exit "$status"
