#!/usr/bin/env bash
# The Windows program: cross-built with MinGW-w64, its icons compared with
# what the PNGs make, packed into the zip users get, and the unpacked
# vemo.exe (stripped, as shipped) read back for its resources and linking and
# run under Wine on a private X server driven like a user, its pictures
# compared with vemo-sim's, at 96 DPI and on denser screens.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/win32
exe=$dir/shell/win32/vemo.exe

mkdir -p "$dir"
if ! { cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
         -DCMAKE_BUILD_TYPE=Release && cmake --build "$dir" -j"$(nproc)"; } >"$dir/check.log" 2>&1; then
  cat "$dir/check.log"
  echo "FAIL cross-build of vemo.exe"
  exit 1
fi
echo "-- built ${exe}"

icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
bash tools/make-win32-icons.sh "$icons"
for icon in vemo.ico vemo-small.ico; do
  cmp -s "$icons/$icon" "shell/icons/$icon" \
    || { echo "FAIL shell/icons/$icon is stale: rerun tools/make-win32-icons.sh"; exit 1; }
done
echo "-- icons match the PNGs"

# The zip, unpacked where a failed Wine run leaves its screenshot for a look.
(cd "$dir" && cpack -G ZIP -B packages) >>"$dir/check.log" 2>&1 \
  || { cat "$dir/check.log"; echo "FAIL cpack -G ZIP"; exit 1; }
zip=$(ls "$dir"/packages/vemo-*-win64.zip)
rm -rf "$dir/unpacked"
mkdir "$dir/unpacked"
unzip -q "$zip" -d "$dir/unpacked"
listing=$(cd "$dir/unpacked" && find . -type f | sort)
want=$(printf '%s\n' LICENSE.txt README.txt vemo.exe | sed "s|^|./$(basename "$zip" .zip)/|")
[ "$listing" = "$want" ] || { printf 'FAIL the zip holds\n%s\nnot\n%s\n' "$listing" "$want"; exit 1; }
echo "-- $(basename "$zip"): vemo.exe, LICENSE.txt and README.txt"
exe=$dir/unpacked/$(basename "$zip" .zip)/vemo.exe

python3 tests/win32/check_resources.py "$dir/shell/win32/vemo.exe"
python3 tests/win32/check_resources.py "$exe"
# The pictures under Wine are checked against the Linux vemo-sim's, enlarged
# for a denser screen by the Linux vemo_check_screenshot.
sim=build/tools/vemo_sim/vemo-sim
check=build/tests/qt/vemo_check_screenshot
if [ ! -x "$sim" ] || [ ! -x "$check" ]; then
  { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
      cmake --build build -j"$(nproc)" --target vemo-sim vemo_check_screenshot; } >"$dir/sim.log" 2>&1 ||
    { cat "$dir/sim.log"; echo "FAIL build of vemo-sim and vemo_check_screenshot"; exit 1; }
fi
timeout 600 bash tests/win32/run-under-wine.sh "$exe" "$sim"
timeout 600 bash tests/win32/dpi-under-wine.sh "$exe" "$sim" "$check"
timeout 600 bash tests/win32/controls-under-wine.sh "$exe" "$sim"
