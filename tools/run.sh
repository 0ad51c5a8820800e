#!/usr/bin/env bash
# Installs what vemo needs, builds it and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec build/tools/vemo_sim/vemo-sim "$@"
