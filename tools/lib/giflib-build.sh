# giflib compiled from Debian's own source package, for the targets Debian
# ships no giflib for (tools/build-giflib-mingw.sh, tools/build-giflib-wasm.sh).
# Sourced; needs the deb-src entries and dpkg-dev that tools/install-deps.sh
# sets up.
#
#   giflib_build DIR NAME CC AR CFLAGS [LEFT_OUT...]
#
# leaves DIR/include/gif_lib.h, DIR/lib/libgif.a, DIR/copyright (Debian's
# account of the package's licences: MIT, and ISC for
# openbsd-reallocarray.c) and DIR/COPYING (giflib's own MIT notice), and
# returns at once when DIR already holds them.
# The library's sources are those its Makefile lists, so that a new
# release's list is the one built, but for the files LEFT_OUT; each is
# compiled by CC with CFLAGS (words) and archived by AR. NAME is the calling
# script's, for its messages.
giflib_build() {
  local dir=$1 name=$2 cc=$3 ar=$4 flags=$5
  shift 5
  local left_out=" $* "
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  [ -f "$dir/lib/libgif.a" ] && [ -f "$dir/include/gif_lib.h" ] && [ -f "$dir/copyright" ] &&
    [ -f "$dir/COPYING" ] && return 0

  rm -rf "${dir:?}/source" "${dir:?}/objects" "${dir:?}/lib" "${dir:?}/include" \
    "${dir:?}/copyright" "${dir:?}/COPYING"
  mkdir -p "$dir/source" "$dir/objects" "$dir/lib" "$dir/include"
  if ! (cd "$dir/source" && apt-get source giflib) >"$dir/source.log" 2>&1; then
    tail -n 20 "$dir/source.log" >&2
    echo "$name: apt-get source giflib failed (its deb-src entries and dpkg-dev: tools/install-deps.sh)" >&2
    return 1
  fi
  local src
  src=$(find "$dir/source" -mindepth 2 -maxdepth 2 -name gif_lib.h -printf '%h\n' | head -n 1)
  [ -n "$src" ] || { echo "$name: no gif_lib.h in the unpacked source" >&2; return 1; }

  local sources source object objects=()
  mapfile -t sources < <(sed -n '/^SOURCES *=/,/[^\\]$/p' "$src/Makefile" |
    sed 's/^SOURCES *=//; s/\\$//' | tr -s ' \t' '\n' | sed '/^$/d')
  [ ${#sources[@]} -gt 0 ] || { echo "$name: no SOURCES in giflib's Makefile" >&2; return 1; }
  for source in "${sources[@]}"; do
    case $left_out in *" $source "*) continue ;; esac
    object=$dir/objects/${source%.c}.o
    # shellcheck disable=SC2086 # the flags are words
    "$cc" $flags -c "$src/$source" -o "$object" || return 1
    objects+=("$object")
  done
  "$ar" rcs "$dir/lib/libgif.a.part" "${objects[@]}" || return 1
  cp "$src/gif_lib.h" "$dir/include/"
  cp "$src/debian/copyright" "$dir/copyright"
  cp "$src/COPYING" "$dir/COPYING"
  mv "$dir/lib/libgif.a.part" "$dir/lib/libgif.a"
}
