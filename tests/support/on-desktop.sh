#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server of 1920 x 1080
# on a free display number, with a window manager, a compositing manager
# where the desktop has one, and a panel with a system tray along the bottom
# edge that reserves its room where the desktop has one, as a user's desktop
# has them. PELTRA_DESKTOP chooses the desktop:
#   openbox-xcompmgr (the default)  openbox, xcompmgr and trayer
#   openbox                         openbox and trayer, nothing composes
#   xfwm4                           xfwm4 with its own compositor, and tint2
#   mutter                          mutter as an X11 compositing manager
#   kwin                            kwin_x11 with OpenGL compositing
# The command starts once the window manager manages the screen and the
# compositor (where there is one) holds the screen's compositing selection.
# Everything started here is stopped when the command ends; the command's
# exit status is returned.
set -uo pipefail

desktop=${PELTRA_DESKTOP:-openbox-xcompmgr}
case "$desktop" in
  openbox | openbox-xcompmgr | xfwm4 | mutter | kwin) ;;
  *)
    echo "on-desktop: no desktop named '$desktop' (openbox, openbox-xcompmgr, xfwm4, mutter, kwin)" >&2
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

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether a client of the display owns the selection (through Xlib, which
# every desktop here has).
selection_owned() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, sys.argv[1].encode(), 0)) else 1)
PY
}

# Waits up to a minute (a loaded machine may take a while) for the test to
# hold, giving up early when the process it waits on has ended.
wait_for() {
  local what=$1 pid=$2
  shift 2
  for _ in $(seq 1 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "on-desktop: $desktop: $what" >&2
  return 1
}

tray_shows() { xdotool search --onlyvisible --class "$1" >/dev/null 2>&1; }
wm_manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The server writes the display number it took to the pipe once it listens.
# (kwin composes through OpenGL, which needs GLX.)
mkfifo "$workdir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension Composite +extension GLX \
  3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 number <"$workdir/display" || {
  echo "on-desktop: the X server did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
}
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

# The desktops of GNOME and KDE and xfwm4 read their settings through a
# message bus of this desktop, from a home of its own, and keep their runtime
# files in a folder of their own; all end with it.
mkdir -p "$workdir/home" "$workdir/runtime"
chmod 700 "$workdir/runtime"
session_env=(HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/runtime" XDG_CONFIG_HOME="$workdir/home/.config"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/bus" NO_AT_BRIDGE=1 GTK_A11Y=none)
if [ "$desktop" = xfwm4 ] || [ "$desktop" = mutter ] || [ "$desktop" = kwin ]; then
  dbus-daemon --session --nofork --address="unix:path=$workdir/bus" >"$workdir/dbus.log" 2>&1 &
  pids+=($!)
  wait_for "the message bus did not start" $! test -S "$workdir/bus" || exit 1
fi

started=$(now_ms)
case "$desktop" in
  xfwm4)
    env "${session_env[@]}" xfwm4 --compositor=on --vblank=off --sm-client-disable >"$workdir/wm.log" 2>&1 &
    wm=$!
    ;;
  mutter)
    env "${session_env[@]}" mutter --x11 --replace --sm-disable >"$workdir/wm.log" 2>&1 &
    wm=$!
    ;;
  kwin)
    env "${session_env[@]}" KWIN_COMPOSE=O2 QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$workdir/wm.log" 2>&1 &
    wm=$!
    ;;
  *)
    openbox --sm-disable >"$workdir/wm.log" 2>&1 &
    wm=$!
    ;;
esac
pids+=($wm)
composer=$wm
if [ "$desktop" = openbox-xcompmgr ]; then
  xcompmgr -n >"$workdir/xcompmgr.log" 2>&1 &
  composer=$!
  pids+=($composer)
fi
if ! wait_for "the window manager did not take the screen" "$wm" wm_manages; then
  cat "$workdir/wm.log" >&2
  exit 1
fi
if [ "$desktop" != openbox ]; then
  if ! wait_for "the compositor did not take the screen" "$composer" selection_owned _NET_WM_CM_S0; then
    cat "$workdir/wm.log" >&2
    exit 1
  fi
fi
echo "on-desktop: $desktop ready after $(($(now_ms) - started)) ms on $DISPLAY" >&2

# The tray shows once it holds the screen's tray selection. One that has not
# shown after a minute (or has ended) is started again, once. (mutter and
# kwin bring no panel of their own without their desktop shells.)
case "$desktop" in
  xfwm4) class=tint2 ;;
  openbox | openbox-xcompmgr) class=trayer ;;
  *) class= ;;
esac
for attempt in 1 2; do
  [ -n "$class" ] || break
  if [ "$class" = tint2 ]; then
    # A panel along the bottom: task list, tray and clock.
    env "${session_env[@]}" tint2 -c /etc/xdg/tint2/tint2rc >"$workdir/tray.log" 2>&1 &
  else
    trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true --SetPartialStrut true \
      --transparent false >"$workdir/tray.log" 2>&1 &
  fi
  tray=$!
  pids+=($tray)
  wait_for "the tray did not show (attempt $attempt)" "$tray" tray_shows "$class" && break
  cat "$workdir/tray.log" >&2
  kill "$tray" 2>/dev/null && wait "$tray" 2>/dev/null
done

"$@"
