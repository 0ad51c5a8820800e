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

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The Windows build and the page compile giflib from Debian's own source
# package (tools/build-giflib-mingw.sh, tools/build-giflib-wasm.sh), which apt-get source fetches through deb-src
# entries for the archive the binary packages come from: Types: deb becomes
# "deb deb-src" in a deb822 file, and a one-line "deb URI ..." gains its
# deb-src twin. Done once; the source index then comes with the next update.
need_update=
case " ${lists[*]} " in *" tools/packages/win32.txt "* | *" tools/packages/web.txt "*) win32=1 ;; *) win32= ;; esac
for sources in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources; do
  if [ -z "$win32" ] || [ ! -f "$sources" ]; then
    continue
  fi
  case $sources in
  *.sources)
    grep -q '^Types: deb$' "$sources" || continue
    grep -q 'deb\.debian\.org' "$sources" || continue
    "${as_root[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
    need_update=1
    ;;
  *)
    grep -q '^deb-src ' "$sources" && continue
    grep -q '^deb .*deb\.debian\.org' "$sources" || continue
    grep '^deb .*deb\.debian\.org' "$sources" | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee -a "$sources" >/dev/null
    need_update=1
    ;;
  esac
done
if [ -n "$win32" ] && [ -z "$need_update" ] && ! apt-cache showsrc giflib 2>/dev/null | grep -q '^Package:'; then
  need_update=1
fi

mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$need_update" ] && exit 0

"${as_root[@]}" apt-get update
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${recommends[@]}" "${missing[@]}"
