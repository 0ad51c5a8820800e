#!/usr/bin/env bash
# vemo installed the way users get it. `cmake --install` puts exactly the
# expected files in place; the desktop entry, the AppStream record, the
# manual pages and the theme icons pass their validators; the Debian package
# passes lintian, installs with apt-get, runs from the PATH (vemo-sim gives
# the build tree's bytes, vemo starts, draws and ends with exit code 0 on a
# window manager's close request in a private X server) and leaves no file
# behind once removed.
#
# The package is made from the main build, so what is installed is what the
# other checks tested. It is installed on this machine and removed again:
# that needs root (or sudo), and a machine where vemo is not installed
# already, which the check refuses to touch.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin
work=$(mktemp -d)
logs=build/packages-check  # kept for a look after a failure
rm -rf "$logs"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
installed=""

cleanup() {
  if [ -n "$installed" ]; then
    "${as_root[@]}" apt-get remove -y vemo >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

main_build
dir=$main
[ -x "$dir/tests/qt/vemo_check_screenshot" ] || fail "the main build $dir has no Qt shell to package"

# What `cmake --install` puts in place, and nothing else.
stage=$work/stage
quietly "$logs/install.log" cmake --install "$dir" --prefix "$stage" || fail "cmake --install"
icon_sizes=(16 32 48 64 128 256)
expected=(
  bin/vemo
  bin/vemo-sim
  share/applications/org.example.vemo.desktop
  share/doc/vemo/changelog.gz
  share/doc/vemo/copyright
  share/man/man1/vemo-sim.1.gz
  share/man/man1/vemo.1.gz
  share/metainfo/org.example.vemo.metainfo.xml
  share/mime/packages/vemo.xml
)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/vemo.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$stage" && find . -type f -printf '%P\n' | sort) \
  || fail "cmake --install: the files above differ (< expected, > installed)"
for size in "${icon_sizes[@]}"; do
  drawn=$(identify -format '%wx%h' "$stage/share/icons/hicolor/${size}x${size}/apps/vemo.png")
  [ "$drawn" = "${size}x${size}" ] || fail "the ${size}x${size} theme icon is $drawn"
done
echo "-- cmake --install: ${#expected[@]} files where expected, each theme icon its folder's size"

# The validators: any warning fails, hints and infos do not.
out=$(desktop-file-validate --no-hints "$stage"/share/applications/*.desktop 2>&1) && [ -z "$out" ] \
  || fail "desktop-file-validate: $out"
quietly "$logs/appstream.log" appstreamcli validate --no-net "$stage"/share/metainfo/*.xml ||
  fail "appstreamcli validate"
# The tree as a whole: the record's desktop entry and icon are where it says.
quietly "$logs/appstream-tree.log" appstreamcli validate-tree --no-net "$stage" ||
  fail "appstreamcli validate-tree"
xmllint --noout "$stage"/share/mime/packages/vemo.xml || fail "the run file's type: xmllint"
# The type database built from it alone names a run file by its name and by
# its first bytes.
mkdir -p "$work/mime/packages"
cp "$stage"/share/mime/packages/vemo.xml "$work/mime/packages/"
quietly "$logs/mime.log" update-mime-database "$work/mime" || fail "update-mime-database"
grep -q '^application/x-vemo-run:\*\.vemorun$' "$work/mime/globs" ||
  fail "the type database has no *.vemorun glob"
for page in "$stage"/share/man/man1/*.gz; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "${page##*/}: $out"
done
echo "-- desktop entry, AppStream record and manual pages validate"

# The Debian package.
rm -f "$dir"/packages/vemo_*.deb
quietly "$logs/cpack.log" env -C "$dir" cpack -G DEB -B packages || fail "cpack -G DEB"
deb=$(realpath "$dir"/packages/vemo_*.deb)
echo "-- ${deb##*/}: $(dpkg-deb -f "$deb" Depends)"
lintian_status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian"
echo "-- lintian: no errors, no warnings"

if dpkg-query -W -f='${db:Status-Abbrev}' vemo 2>/dev/null | grep -q '^[ihr]'; then
  fail "a vemo package is installed on this machine already; remove it first (apt-get remove vemo)"
fi
installed=yes
quietly "$logs/apt.log" "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" ||
  fail "apt-get install ${deb##*/}"
dpkg-query -L vemo >"$work/files"
echo "-- installed: $(grep -c . "$work/files") paths"

# From the PATH, as a user would start them.
[ "$(command -v vemo-sim)" = /usr/bin/vemo-sim ] || fail "vemo-sim on the PATH is $(command -v vemo-sim)"
[ "$(command -v vemo)" = /usr/bin/vemo ] || fail "vemo on the PATH is $(command -v vemo)"
[ "$(man -w vemo-sim)" = /usr/share/man/man1/vemo-sim.1.gz ] || fail "man finds no vemo-sim(1)"
run=(--seed 1 --size 400x400 --elapsed 0:3000:16)
vemo-sim "${run[@]}" >"$work/installed.jsonl"
vemo-sim "${run[@]}" --png "$work/installed.png" >/dev/null
"$dir/tools/vemo_sim/vemo-sim" "${run[@]}" >"$work/built.jsonl"
"$dir/tools/vemo_sim/vemo-sim" "${run[@]}" --png "$work/built.png" >/dev/null
cmp -s "$work/installed.jsonl" "$work/built.jsonl" || fail "the installed vemo-sim's trace differs from the build's"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed vemo-sim's picture differs from the build's"
echo "-- the installed vemo-sim runs from the PATH: the build's trace and picture"
# A file manager's question: which type a run file is, and what opens it.
cp tests/lib/runs/qt-seed-5-frame-ms-16.vemorun "$work/"
type=$(XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype "$work/qt-seed-5-frame-ms-16.vemorun")
[ "$type" = application/x-vemo-run ] || fail "xdg-mime: a run file is $type"
opener=$(XDG_CURRENT_DESKTOP=X-Generic xdg-mime query default application/x-vemo-run)
[ "$opener" = org.example.vemo.desktop ] || fail "xdg-mime: application/x-vemo-run opens with '$opener'"
echo "-- a run file is application/x-vemo-run and opens in $opener"
bash tests/qt/desktop-e2e.sh "$(command -v vemo)" "$dir/tests/qt/vemo_check_screenshot" \
  || fail "the installed vemo under Xvfb"

# Removed, it leaves nothing: no file of its list, and no trace in dpkg.
quietly "$logs/apt-remove.log" "${as_root[@]}" apt-get remove -y vemo || fail "apt-get remove vemo"
installed=""
status=$(dpkg-query -W -f='${db:Status-Abbrev}' vemo 2>/dev/null || true)
[ -z "$status" ] || [ "${status:0:1}${status:1:1}" = un ] || fail "dpkg still knows vemo after its removal: $status"
left=()
while read -r path; do
  if [ -e "$path" ] && [ ! -d "$path" ]; then left+=("$path"); fi
done <"$work/files"
[ ! -e /usr/share/doc/vemo ] || left+=(/usr/share/doc/vemo)
[ ${#left[@]} -eq 0 ] || fail "left behind after apt-get remove: ${left[*]}"
echo "-- removed: none of its files is left"
