#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every check: the numbered
# checks in tools/checks/ first, in order, then the main build's whole test
# suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
for check in tools/checks/[0-9][0-9]-*.sh; do
  echo "== ${check}"
  bash "$check"
done
echo "== main build"
ctest --test-dir "${VEMO_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
