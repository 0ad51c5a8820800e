#!/usr/bin/env bash
# Installs the Debian packages of the named lists in tools/packages/ (every
# list when none is named) that are not installed yet. Runs apt-get as root,
# or through sudo for anyone else.
#
#   bash tools/install-deps.sh                      # every list, for the checks
#   bash tools/install-deps.sh --no-recommends run  # only what running needs
#
# Recommended packages come along, as with a plain apt-get install: Wine and
# the X server find fonts and libraries through them. --no-recommends leaves
# them out, for the lean run command; nothing in the run list needs them.
set -euo pipefail
cd "$(dirname "$0")/.."

recommends=()
if [ "${1:-}" = --no-recommends ]; then
  recommends=(--no-install-recommends)
  shift
fi
lists=()
if [ $# -eq 0 ]; then
  lists=(tools/packages/*.txt)
else
  for name in "$@"; do
    list=tools/packages/${name%.txt}.txt
    [ -f "$list" ] || { echo "install-deps.sh: no package list $list" >&2; exit 2; }
    lists+=("$list")
  done
fi

mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${recommends[@]}" "${missing[@]}"
