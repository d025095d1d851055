#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server of 1920 x 1080
# on a free display number, with a window manager, a compositing manager and
# a panel with a system tray along the bottom edge that reserves its room, as
# a user's desktop has them. PELTRA_DESKTOP chooses the desktop:
#   openbox (the default)  openbox, xcompmgr and trayer
#   xfwm4                  xfwm4 with its own compositor, and tint2
# Everything started here is stopped when the command ends; the command's
# exit status is returned.
set -uo pipefail

desktop=${PELTRA_DESKTOP:-openbox}
case "$desktop" in
  openbox | xfwm4) ;;
  *)
    echo "on-desktop: no desktop named '$desktop' (openbox, xfwm4)" >&2
    exit 2
    ;;
esac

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

if [ "$desktop" = xfwm4 ]; then
  # It reads its settings (the defaults, from a home of its own) through a
  # settings daemon on a message bus of this desktop, which ends with it.
  mkdir -p "$workdir/home"
  dbus-daemon --session --nofork --address="unix:path=$workdir/bus" >"$workdir/dbus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [ -S "$workdir/bus" ] && break
    sleep 0.1
  done
  HOME="$workdir/home" DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/bus" NO_AT_BRIDGE=1 GTK_A11Y=none \
    xfwm4 --compositor=on --vblank=off --sm-client-disable >"$workdir/xfwm4.log" 2>&1 &
  pids+=($!)
else
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
  pids+=($!)
  xcompmgr -n >"$workdir/xcompmgr.log" 2>&1 &
  pids+=($!)
fi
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
  if [ "$desktop" = xfwm4 ]; then
    # A panel along the bottom: task list, tray and clock.
    HOME="$workdir/home" NO_AT_BRIDGE=1 tint2 -c /etc/xdg/tint2/tint2rc >"$workdir/tray.log" 2>&1 &
    class=tint2
  else
    trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true --SetPartialStrut true \
      --transparent false >"$workdir/tray.log" 2>&1 &
    class=trayer
  fi
  tray=$!
  pids+=($tray)
  for _ in $(seq 1 600); do
    if xdotool search --onlyvisible --class "$class" >/dev/null 2>&1; then
      break 2
    fi
    kill -0 "$tray" 2>/dev/null || break
    sleep 0.1
  done
  echo "on-desktop: the tray did not show (attempt $attempt):" >&2
  cat "$workdir/tray.log" >&2
  kill "$tray" 2>/dev/null && wait "$tray" 2>/dev/null
done

"$@"
