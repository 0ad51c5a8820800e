#!/usr/bin/env bash
# The Windows program: cross-built with MinGW-w64, its icons compared with
# what the PNGs make, packed into the zip users get, and the unpacked
# vemo.exe (stripped, as shipped) read back for its resources and linking and
# run under Wine on a private X server driven like a user, its pictures
# compared with those of the main build's vemo-sim.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin
dir=build/win32
exe=$dir/shell/win32/vemo.exe

# giflib, for Save clip, from Debian's source, compiled for Windows once.
giflib=build/giflib-mingw
start=$(date +%s)
bash tools/build-giflib-mingw.sh "$giflib" || fail "giflib for Windows"
echo "-- giflib for Windows in $giflib ($(($(date +%s) - start)) s)"
configure "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DGIF_INCLUDE_DIR="$PWD/$giflib/include" -DGIF_LIBRARY="$PWD/$giflib/lib/libgif.a" &&
  build "$dir" || fail "the cross-build of vemo.exe"
echo "-- built ${exe}"

icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
bash tools/make-win32-icons.sh "$icons"
for icon in vemo.ico vemo-small.ico; do
  cmp -s "$icons/$icon" "shell/icons/$icon" ||
    fail "shell/icons/$icon is stale: rerun tools/make-win32-icons.sh"
done
echo "-- icons match the PNGs"

# The zip, unpacked where a failed Wine run leaves its screenshot for a look.
quietly "$dir/build.log" env -C "$dir" cpack -G ZIP -B packages || fail "cpack -G ZIP"
zip=$(ls "$dir"/packages/vemo-*-win64.zip)
rm -rf "$dir/unpacked"
mkdir "$dir/unpacked"
unzip -q "$zip" -d "$dir/unpacked"
listing=$(cd "$dir/unpacked" && find . -type f | sort)
want=$(printf '%s\n' LICENSE.txt README.txt vemo.exe | sed "s|^|./$(basename "$zip" .zip)/|")
[ "$listing" = "$want" ] || fail "$(printf 'the zip holds\n%s\nnot\n%s' "$listing" "$want")"
echo "-- $(basename "$zip"): vemo.exe, LICENSE.txt and README.txt"
exe=$dir/unpacked/$(basename "$zip" .zip)/vemo.exe

python3 tests/win32/check-resources.py "$dir/shell/win32/vemo.exe" || fail "the resources of vemo.exe"
python3 tests/win32/check-resources.py "$exe" || fail "the resources of the zipped vemo.exe"
# The pictures under Wine are checked against the Linux vemo-sim's, enlarged
# for a denser screen by the Linux vemo_check_screenshot.
main_build vemo-sim vemo_check_screenshot
timeout 600 bash tests/win32/run-under-wine.sh "$exe" "$main/tools/vemo_sim/vemo-sim" ||
  fail "vemo.exe under Wine"
timeout 600 bash tests/win32/dpi-under-wine.sh "$exe" "$main/tools/vemo_sim/vemo-sim" \
  "$main/tests/qt/vemo_check_screenshot" || fail "vemo.exe on denser screens under Wine"
timeout 600 bash tests/win32/controls-under-wine.sh "$exe" "$main/tools/vemo_sim/vemo-sim" ||
  fail "vemo.exe's controls under Wine"
timeout 600 bash tests/win32/pointer-under-wine.sh "$exe" "$main/tools/vemo_sim/vemo-sim" \
  "$main/tests/qt/vemo_check_screenshot" || fail "vemo.exe's mouse under Wine"
timeout 600 bash tests/win32/open-under-wine.sh "$exe" || fail "a long Open run in vemo.exe under Wine"
