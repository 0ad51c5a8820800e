#!/usr/bin/env bash
# giflib for the Windows build: Debian's own source package (with Debian's
# patches applied), its library compiled by the MinGW-w64 C compiler into a
# static libgif.a that vemo.exe links in, so the zip needs no DLL for it.
#
#   bash tools/build-giflib-mingw.sh DIR   # DIR/include/gif_lib.h, DIR/lib/libgif.a
#
# DIR/copyright is Debian's account of the package's licences (MIT, and ISC
# for openbsd-reallocarray.c), which the zip's LICENSE.txt carries.
#
# The cross build finds it through GIF_INCLUDE_DIR and GIF_LIBRARY
# (tools/checks/40-win32.sh). Needs the deb-src entries and dpkg-dev that
# tools/install-deps.sh sets up; returns at once when DIR already holds it.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: build-giflib-mingw.sh DIR" >&2; exit 2; }
mkdir -p "$1"
dir=$(cd "$1" && pwd)
[ -f "$dir/lib/libgif.a" ] && [ -f "$dir/include/gif_lib.h" ] && [ -f "$dir/copyright" ] && exit 0

cc=x86_64-w64-mingw32-gcc
ar=x86_64-w64-mingw32-ar
rm -rf "${dir:?}/source" "${dir:?}/objects" "${dir:?}/lib" "${dir:?}/include" "${dir:?}/copyright"
mkdir -p "$dir/source" "$dir/objects" "$dir/lib" "$dir/include"
if ! (cd "$dir/source" && apt-get source giflib) >"$dir/source.log" 2>&1; then
  tail -n 20 "$dir/source.log" >&2
  echo "build-giflib-mingw.sh: apt-get source giflib failed (its deb-src entries and dpkg-dev: tools/install-deps.sh)" >&2
  exit 1
fi
src=$(find "$dir/source" -mindepth 2 -maxdepth 2 -name gif_lib.h -printf '%h\n' | head -n 1)
[ -n "$src" ] || { echo "build-giflib-mingw.sh: no gif_lib.h in the unpacked source" >&2; exit 1; }

# The library's sources as its Makefile lists them, so that a new release's
# list is the one built.
mapfile -t sources < <(sed -n '/^SOURCES *=/,/[^\\]$/p' "$src/Makefile" |
  sed 's/^SOURCES *=//; s/\\$//' | tr -s ' \t' '\n' | sed '/^$/d')
[ ${#sources[@]} -gt 0 ] || { echo "build-giflib-mingw.sh: no SOURCES in giflib's Makefile" >&2; exit 1; }
objects=()
for source in "${sources[@]}"; do
  object=$dir/objects/${source%.c}.o
  "$cc" -std=gnu99 -O2 -Wall -Wno-format-truncation -c "$src/$source" -o "$object"
  objects+=("$object")
done
"$ar" rcs "$dir/lib/libgif.a.part" "${objects[@]}"
cp "$src/gif_lib.h" "$dir/include/"
cp "$src/debian/copyright" "$dir/copyright"
mv "$dir/lib/libgif.a.part" "$dir/lib/libgif.a"
