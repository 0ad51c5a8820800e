#!/usr/bin/env bash
# Configures and builds everything into build/ (optimised, with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_CORE_ONLY=OFF
cmake --build build -j"$(nproc)"
