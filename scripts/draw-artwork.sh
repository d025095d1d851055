#!/usr/bin/env bash
# Draws the client's pictures anew and keeps them in the source tree
# (src/resources/artwork/app/ and artwork.qrc). Run it after changing
# src/resources/artwork/*.cxx or naming a new ":/" picture; tst_artwork fails
# while the kept pictures differ from the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/buildenv.sh
cmake -S . -B "$PELTRA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The drawing step runs before the world's resource is compiled.
# PELTRA_JOBS keeps a shared machine usable; the default is every core.
cmake --build "$PELTRA_BUILD_DIR" -j "${PELTRA_JOBS:-$(nproc)}" --target peltra_platform
rm -rf src/resources/artwork/app
cp -r "$PELTRA_BUILD_DIR/artwork/app" src/resources/artwork/app
cp "$PELTRA_BUILD_DIR/artwork/artwork.qrc" src/resources/artwork/artwork.qrc
echo "kept $(find src/resources/artwork/app -type f | wc -l) pictures in src/resources/artwork/"
