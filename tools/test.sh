#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every check: the numbered
# checks in tools/checks/ first, in order, then the main build's whole test
# suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step says how long it took, so that the whole run's time (CI allows
# it so long) can be kept in view step by step.
took() {
  echo "-- $1 took $((SECONDS - started)) s"
  started=$SECONDS
}
started=$SECONDS
bash tools/install-deps.sh
took "installing"
bash tools/build.sh
took "the main build"
for check in tools/checks/[0-9][0-9]-*.sh; do
  echo "== ${check}"
  bash "$check"
  took "$check"
done
echo "== main build"
ctest --test-dir "${VEMO_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
took "the main build's tests"
