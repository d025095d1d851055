#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

bash scripts/deps.sh
python3 scripts/check-floors.py
source scripts/buildenv.sh

ccache --zero-stats >/dev/null 2>&1 || true
cmake -S . -B "$PELTRA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$PELTRA_BUILD_DIR"
echo "ccache: $(ccache --print-stats 2>/dev/null | grep -E "^(direct_cache_hit|preprocessed_cache_hit|cache_miss)\s" | tr "\n\t" "  ")"

cd "$PELTRA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
