#!/usr/bin/env bash
# Installs the Debian packages listed in tools/packages/*.txt that are not
# installed yet. Runs apt-get as root, or through sudo for anyone else.
# Recommended packages come along, as with a plain apt-get install: Wine
# and the X server find fonts and libraries through them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(cat tools/packages/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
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
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}"
