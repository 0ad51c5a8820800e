#!/usr/bin/env bash
# vemo-sim --verify on every run file of a folder: each must give the answer
# its name says, in its one line and its exit code. A name starting with
# changed- differs (exit 1, "differs at frame"), refused- is refused (exit 2,
# "line N:" on standard error), any other agrees (exit 0, "exact:" or, for a
# record of version 1, "no checkpoints").
#
#   bash tests/tools/verify-run-files.sh RUNS_DIR VEMO_SIM [WRAPPER...]
#
# WRAPPER runs vemo-sim on another platform (qemu, Wine, Node): the command
# is "WRAPPER... VEMO_SIM --verify FILE".
set -uo pipefail
runs=$1
sim=$2
shift 2
failed=0
checked=0
for file in "$runs"/*.vemorun "$runs"/*.txt; do
  [ -e "$file" ] || continue
  name=$(basename "$file")
  case "$name" in
    changed-*) want_code=1 want='differs at frame [0-9]+: recorded [0-9a-f]{16}, computed [0-9a-f]{16}' ;;
    refused-*) want_code=2 want='line [0-9]+: ' ;;
    *) want_code=0 want='(exact: ([0-9]+) of \2 checkpoints agree|no checkpoints to compare)$' ;;
  esac
  out=$("$@" "$sim" --verify "$file" 2>&1)
  code=$?
  out=${out//$'\r'/}  # Wine's console ends its lines in CR LF
  checked=$((checked + 1))
  if [ "$code" != "$want_code" ] || ! grep -Eq "$want" <<<"$out"; then
    echo "verify-run-files: $name: exit $code (want $want_code): $out" >&2
    failed=1
  else
    echo "$out"
  fi
done
[ "$checked" -gt 0 ] || { echo "verify-run-files: no run files in $runs" >&2; exit 1; }
exit "$failed"
