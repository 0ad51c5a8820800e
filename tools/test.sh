#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every check: the extra
# builds in tools/checks/ first, then the main build's whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
for check in tools/checks/*.sh; do
  echo "== ${check}"
  bash "$check"
done
echo "== main build"
ctest --test-dir build --output-on-failure -j"$(nproc)"
