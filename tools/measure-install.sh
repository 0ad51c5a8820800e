#!/usr/bin/env bash
# Measures what the two commands install on a bare Debian 12: in a minimal
# bookworm chroot (mmdebstrap, minbase), the packages and download size that
# apt-get would fetch for tools/run.sh (the run list, no recommended
# packages) and for tools/test.sh (every list, with them). Needs root,
# mmdebstrap and the network; nothing is installed outside the chroot, which
# lives in a temporary folder and is removed at the end.
#
#   sudo bash tools/measure-install.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mmdebstrap --quiet --variant=minbase bookworm "$root/chroot" http://deb.debian.org/debian
cat >"$root/chroot/etc/apt/sources.list" <<'SOURCES'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
chroot "$root/chroot" apt-get update -qq

packages() { cat "$@" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u; }
measure() {  # label, then apt-get install's options and packages
  local label=$1
  shift
  chroot "$root/chroot" apt-get install --print-uris -y -qq "$@" |
    awk -v label="$label" '{ n++; bytes += $3 }
      END { printf "%-40s %4d packages, %6.1f MB to download\n", label, n, bytes / 1e6 }'
}
mapfile -t run < <(packages tools/packages/run.txt)
mapfile -t all < <(packages tools/packages/*.txt)
measure "tools/run.sh (run.txt, no recommends)" --no-install-recommends "${run[@]}"
measure "tools/test.sh (every list, recommends)" "${all[@]}"
