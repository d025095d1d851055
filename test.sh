#!/usr/bin/env bash
# Installs what is missing, checks the floors, the file-local names and the
# formatting, builds everything (with the check that every header compiles on
# its own) and runs every test with ctest.
# PELTRA_BUILD_DIR picks the build folder, PELTRA_CMAKE_ARGS adds CMake options.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

bash scripts/deps.sh
python3 scripts/check-floors.py
python3 scripts/check-file-locals.py
source scripts/buildenv.sh
scripts/check-format.sh

ccache --zero-stats >/dev/null 2>&1 || true
cmake -S . -B "$PELTRA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PELTRA_CMAKE_ARGS:-} >/dev/null
cmake --build "$PELTRA_BUILD_DIR"
echo "ccache: $(ccache --print-stats 2>/dev/null | grep -E "^(direct_cache_hit|preprocessed_cache_hit|cache_miss)\s" | tr "\n\t" "  ")"

cd "$PELTRA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
