#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it against the
# embedded local server (under a virtual display when there is no display).
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/deps.sh
source scripts/buildenv.sh

cmake -S . -B "$PELTRA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$PELTRA_BUILD_DIR" --target peltra

cd "$PELTRA_BUILD_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ./peltra "$@"
fi
exec ./peltra "$@"
