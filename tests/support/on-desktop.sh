#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server of 1920 x 1080
# on a free display number, with a window manager (openbox), a compositing
# manager (xcompmgr) and a system tray along the bottom edge (trayer), as a
# user's desktop has them. Everything started here
# is stopped when the command ends; the command's exit status is returned.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/peltra-desktop.XXXXXX")
pids=()
stop() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$workdir"
}
trap stop EXIT
trap 'exit 130' INT TERM

# The server writes the display number it took to the pipe once it listens.
mkfifo "$workdir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension Composite 3>"$workdir/display" \
  >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 number <"$workdir/display" || {
  echo "on-desktop: the X server did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
}
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)
xcompmgr -n >"$workdir/xcompmgr.log" 2>&1 &
pids+=($!)
# The window manager marks the screen once it manages it (a loaded machine
# may take a while).
for _ in $(seq 1 600); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.1
done
# The tray shows once it holds the screen's tray selection. One that has not
# shown after a minute (or has ended) is started again, once.
for attempt in 1 2; do
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true --SetPartialStrut true \
    --transparent false >"$workdir/trayer.log" 2>&1 &
  tray=$!
  pids+=($tray)
  for _ in $(seq 1 600); do
    if xdotool search --onlyvisible --class trayer >/dev/null 2>&1; then
      break 2
    fi
    kill -0 "$tray" 2>/dev/null || break
    sleep 0.1
  done
  echo "on-desktop: the tray did not show (attempt $attempt):" >&2
  cat "$workdir/trayer.log" >&2
  kill "$tray" 2>/dev/null && wait "$tray" 2>/dev/null
done

"$@"
