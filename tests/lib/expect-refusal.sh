#!/usr/bin/env bash
# A command line refused as a user meets it: exit code 2, nothing on
# standard output, and one line on standard error that matches PATTERN
# (an extended regular expression).
#
#   expect-refusal.sh PATTERN COMMAND [ARGUMENT...]
set -uo pipefail

pattern=$1
shift
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

"$@" >"$out" 2>"$err"
status=$?
problems=()
[ "$status" -eq 2 ] || problems+=("exit code $status, not 2")
[ ! -s "$out" ] || problems+=("it wrote to standard output")
lines=$(wc -l <"$err")
[ "$lines" -eq 1 ] || problems+=("$lines lines on standard error, not one")
grep -Eq -- "$pattern" "$err" || problems+=("standard error does not match: $pattern")
if [ ${#problems[@]} -gt 0 ]; then
  echo "refused wrongly: $*"
  printf '  %s\n' "${problems[@]}"
  echo "  standard error:"
  sed 's/^/    /' "$err"
  exit 1
fi
echo "refused as it should be: $(cat "$err")"
