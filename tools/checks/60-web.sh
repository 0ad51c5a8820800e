#!/usr/bin/env bash
# The web page: builds build/web/vemo.html, installs the browser tests'
# packages from their lockfile, and runs the tests in headless Chromium
# against vemo-sim's pictures from the main build. Then measures the page's
# frame next to the native one, for the log only.
set -euo pipefail
cd "$(dirname "$0")/../.."
main="${VEMO_BUILD_DIR:-build}"  # the main build, as tools/build.sh makes it

mkdir -p build
log=build/web-check.log
if ! bash tools/build-web.sh >"$log" 2>&1; then
  cat "$log"
  echo "FAIL build of vemo.html"
  exit 1
fi
tail -n 1 "$log"

if [[ ! -f "$main/CMakeCache.txt" ]]; then
  cmake -S . -B "$main" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$main" -j"$(nproc)" --target vemo-sim vemo-bench >/dev/null

# No browser download: the tests drive Debian's /usr/bin/chromium.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export VEMO_SIM="$PWD/$main/tools/vemo_sim/vemo-sim" VEMO_BENCH="$PWD/$main/bench/vemo-bench"
(cd tests/web && node --test --test-concurrency=1)
node tests/web/measure-frame.mjs
