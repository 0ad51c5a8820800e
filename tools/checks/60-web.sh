#!/usr/bin/env bash
# The web page: builds build/web/vemo.html, installs the browser tests'
# packages from their lockfile, and runs the tests in headless Chromium
# against the pictures of the main build's vemo-sim. Then measures the
# page's frame next to the native one, for the log only.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin

log=build/web/check.log
mkdir -p build/web
: >"$log"
quietly "$log" bash tools/build-web.sh || fail "the build of vemo.html"
tail -n 1 "$log"

main_build vemo-sim vemo-bench

# No browser download: the tests drive Debian's /usr/bin/chromium.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error) || fail "npm ci in tests/web"
export VEMO_SIM="$PWD/$main/tools/vemo_sim/vemo-sim" VEMO_BENCH="$PWD/$main/bench/vemo-bench"
(cd tests/web && node --test --test-concurrency=1) || fail "the page's tests"
node bench/web/measure-frame.mjs || fail "the page's frame measurement"
