#!/usr/bin/env bash
# The web page: builds build/web/vemo.html and holds it to its size budget
# (shell/web/size-budget.txt), installs the browser tests' packages from
# their lockfile, and runs the tests in headless Chromium against the
# pictures of the main build's vemo-sim; then in headless Firefox those that
# show the two engines agree: the pictures, the controls and their hashes,
# what everyone can reach (axe-core, the keyboard, reduced motion), the
# phone's layout, the downloads of Save numbers and Save clip, the graph, a
# long Open run cancelled and File, Show controls. Then measures the page's
# frame next to the native one, for the log only.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin

log=build/web/check.log
mkdir -p build/web
: >"$log"
quietly "$log" bash tools/build-web.sh || fail "the build of vemo.html"
tail -n 1 "$log"
size=$(stat -c %s build/web/vemo.html)
packed=$(gzip -9 -c build/web/vemo.html | wc -c)
budget() { awk -v what="$1" '$1 == what { print $2 }' shell/web/size-budget.txt; }
[ "$size" -le "$(budget bytes)" ] ||
  fail "vemo.html is $size bytes, past its budget of $(budget bytes) (shell/web/size-budget.txt)"
[ "$packed" -le "$(budget gzip)" ] ||
  fail "vemo.html is $packed bytes gzipped, past its budget of $(budget gzip) (shell/web/size-budget.txt)"

main_build vemo-sim vemo-bench

# No browser download: the tests drive Debian's /usr/bin/chromium and
# /usr/bin/firefox-esr.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error) || fail "npm ci in tests/web"
export VEMO_SIM="$PWD/$main/tools/vemo_sim/vemo-sim" VEMO_BENCH="$PWD/$main/bench/vemo-bench"
(cd tests/web && node --test --test-concurrency=1) || fail "the page's tests"
# Of the long Open run, only the cancels: the run left to open takes
# Firefox as long as Chromium, and proves nothing of the engine the
# cancels do not.
(cd tests/web && VEMO_BROWSER=firefox node --test --test-concurrency=1 picture.test.mjs \
  controls.test.mjs access.test.mjs phone.test.mjs saves.test.mjs graph.test.mjs &&
  VEMO_BROWSER=firefox node --test --test-name-pattern='Show controls|leaves the run shown' \
    window.test.mjs opening.test.mjs) ||
  fail "the page's tests in Firefox"
node bench/web/measure-frame.mjs || fail "the page's frame measurement"
