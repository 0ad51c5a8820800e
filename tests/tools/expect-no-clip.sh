#!/usr/bin/env bash
# A clip refused as a user meets it (expect-refusal.sh: exit code 2, one
# line on standard error), run in a folder of its own that holds a folder
# named a-folder: afterwards nothing else is in it, neither the clip nor a
# partial file.
#
#   expect-no-clip.sh PATTERN VEMO_SIM [ARGUMENT...]
set -uo pipefail
pattern=$1
sim=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir a-folder
bash "$here/../lib/expect-refusal.sh" "$pattern" "$sim" "$@" || exit 1
left=$(find . -mindepth 1 ! -path ./a-folder)
if [ -n "$left" ]; then
  echo "left behind: $left"
  exit 1
fi
