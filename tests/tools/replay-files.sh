#!/usr/bin/env bash
# vemo-sim --replay on records that cannot be replayed: each gives one line
# on standard error naming the file (and the line, once the file is open),
# exit code 2, and no picture. A record whose last line was cut replays its
# whole lines, says so, and draws what the uncut part draws.
#
# usage: replay-files.sh VEMO_SIM
set -euo pipefail
sim=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

header='vemo-record 1 seed 5 size 60 40'
printf '' >empty.txt
printf 'vemo-record 1 seed 5 si' >header-cut.txt
printf 'vemo-record 3 seed 5 size 60 40\n0\n' >version.txt
printf '%s\n0\n16\n4294967296\n' "$header" >range.txt
printf '%s\n0\nsize 0 40\n16\n' "$header" >size.txt
head -c 3000 /dev/urandom | tr '\n' x >junk.txt
mkdir folder.txt

# name, the message's start after "vemo-sim: NAME: "
cases=(
  "missing.txt|cannot be read"
  "folder.txt|cannot be read"
  "empty.txt|line 1: empty"
  "header-cut.txt|line 1: cut short"
  "version.txt|line 1: a vemo record of another version"
  "range.txt|line 4: a frame's elapsed milliseconds"
  "size.txt|line 3: a client area"
  "junk.txt|line 1: "
)
expect_refusal() {
  local file=$1 message=$2 status=0
  "$sim" --replay "$file" --png out.png --gif out.gif >stdout.txt 2>stderr.txt || status=$?
  [ "$status" -eq 2 ] || fail "$file: exit code $status, not 2"
  [ "$(wc -l <stderr.txt)" -eq 1 ] || fail "$file: not one line: $(cat stderr.txt)"
  grep -qF "vemo-sim: $file: $message" stderr.txt || fail "$file: said \"$(cat stderr.txt)\""
  [ ! -e out.png ] && [ ! -e out.gif ] && [ -z "$(ls ./*.partial 2>/dev/null)" ] ||
    fail "$file: a picture was written"
  rm -f out.png out.gif ./*.partial
}
for entry in "${cases[@]}"; do
  expect_refusal "${entry%%|*}" "${entry#*|}"
done

# A hundred megabytes through a pipe: refused once more than a record's
# largest size has come, never read to the end (the writer gets SIGPIPE).
expect_refusal <(printf '%s\n0\n' "$header"; head -c 100000000 /dev/zero | tr '\0' 7) \
  "cannot be read: larger than 64 MB"

# Cut by a kill: the whole lines replay, and say so.
printf '%s\n0\n16\nsize 50 40\n32\n' "$header" >whole.txt
{ cat whole.txt; printf '4'; } >cut.txt
"$sim" --replay whole.txt --png whole.png >/dev/null
status=0
"$sim" --replay cut.txt --png cut.png >/dev/null 2>stderr.txt || status=$?
[ "$status" -eq 0 ] || fail "cut.txt: exit code $status"
grep -qF "vemo-sim: cut.txt: line 6 was cut short; replaying the 3 frames up to line 5" \
  stderr.txt || fail "cut.txt: said \"$(cat stderr.txt)\""
cmp -s whole.png cut.png || fail "cut.txt does not draw what its whole lines draw"
# And so does its clip.
"$sim" --replay whole.txt --gif whole.gif --from 0 >/dev/null
status=0
"$sim" --replay cut.txt --gif cut.gif --from 0 >/dev/null 2>stderr.txt || status=$?
[ "$status" -eq 0 ] || fail "cut.txt's clip: exit code $status"
grep -qF "vemo-sim: cut.txt: line 6 was cut short; replaying the 3 frames up to line 5" \
  stderr.txt || fail "cut.txt's clip: said \"$(cat stderr.txt)\""
cmp -s whole.gif cut.gif || fail "cut.txt's clip is not what its whole lines make"

[ "$failed" -eq 0 ] && echo "every record was refused or replayed as it should be"
exit "$failed"
