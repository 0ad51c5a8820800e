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
source "$(dirname "$0")/lib/giflib-build.sh"
giflib_build "$1" build-giflib-mingw.sh x86_64-w64-mingw32-gcc x86_64-w64-mingw32-ar \
  "-std=gnu99 -O2 -Wall -Wno-format-truncation"
