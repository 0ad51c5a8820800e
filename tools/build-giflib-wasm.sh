#!/usr/bin/env bash
# giflib for the page: Debian's own source package (with Debian's patches
# applied), its encoder compiled by emscripten into a static libgif.a of
# LLVM bitcode that the page's WebAssembly links in, so that Save clip in
# the page writes its GIF through the same giflib and the same clip writer
# as vemo-sim and the desktop programs. Left out: the decoder, the text
# drawing and the colour quantiser, which nothing of the page calls.
#
#   bash tools/build-giflib-wasm.sh DIR   # DIR/include/gif_lib.h, DIR/lib/libgif.a
#
# DIR/COPYING is giflib's MIT notice, which the page carries (the ISC code
# of openbsd-reallocarray.c is never linked into it).
#
# Compiled for size and for link-time optimisation, as the page's own code
# is (cmake/VemoWebSize.cmake). The page's build finds it through
# GIF_INCLUDE_DIR and GIF_LIBRARY (tools/build-web.sh). Needs the deb-src
# entries and dpkg-dev that tools/install-deps.sh sets up; returns at once
# when DIR already holds it.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: build-giflib-wasm.sh DIR" >&2; exit 2; }
# Debian's emcc finds its JavaScript helpers only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
source "$(dirname "$0")/lib/giflib-build.sh"
giflib_build "$1" build-giflib-wasm.sh emcc emar \
  "-std=gnu99 -Oz -flto -mbulk-memory -Wall" \
  dgif_lib.c gif_font.c quantize.c
