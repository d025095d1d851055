#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

bash scripts/deps.sh
source scripts/buildenv.sh

cmake -S . -B "$PELTRA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$PELTRA_BUILD_DIR"
ccache --show-stats 2>/dev/null | grep -E 'Hits|Misses' | head -4 || true

cd "$PELTRA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
