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
#   mutter-wayland                  mutter as a Wayland compositor nested in
#                                   the X server, the command on its XWayland
#   weston                          weston on its X11 backend with XWayland
# The command starts once the window manager manages the screen and the
# compositor (where there is one) holds the screen's compositing selection.
# On the Wayland desktops the command is an X11 client of the compositor's
# XWayland server (DISPLAY, and XAUTHORITY where it asks for one), as a Qt 5
# program is on such a desktop. What the host sees is the compositor's
# output, drawn in a window of the virtual X server: the command reads the
# screen and sends clicks and keys there, at PELTRA_SCREEN_DISPLAY, where the
# output's top-left corner lies at PELTRA_SCREEN_ORIGIN ("x,y"). On the X
# desktops both name the desktop's own display (and 0,0).
# Everything started here is stopped when the command ends; the command's
# exit status is returned.
set -uo pipefail

desktop=${PELTRA_DESKTOP:-openbox-xcompmgr}
case "$desktop" in
  openbox | openbox-xcompmgr | xfwm4 | mutter | kwin | mutter-wayland | weston) ;;
  *)
    echo "on-desktop: no desktop named '$desktop' (openbox, openbox-xcompmgr, xfwm4, mutter, kwin," \
      "mutter-wayland, weston)" >&2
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
# On the Wayland desktops the compositor's output (1920 x 1080) is a window on
# that screen, with a margin beside and below it where the pointer can leave
# it (see the end of the start below).
size=1920x1080
case "$desktop" in
  mutter-wayland | weston) size=1940x1100 ;;
esac
mkfifo "$workdir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset +extension Composite +extension GLX \
  3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 number <"$workdir/display" || {
  echo "on-desktop: the X server did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
}
export DISPLAY=":$number"
export PELTRA_SCREEN_DISPLAY=$DISPLAY PELTRA_SCREEN_ORIGIN=0,0
unset WAYLAND_DISPLAY XAUTHORITY

# The desktops of GNOME and KDE and xfwm4 read their settings through a
# message bus of this desktop, from a home of its own, and keep their runtime
# files in a folder of their own; all end with it.
mkdir -p "$workdir/home" "$workdir/runtime"
chmod 700 "$workdir/runtime"
session_env=(HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/runtime" XDG_CONFIG_HOME="$workdir/home/.config"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/bus" NO_AT_BRIDGE=1 GTK_A11Y=none)
if [ "$desktop" = xfwm4 ] || [ "$desktop" = mutter ] || [ "$desktop" = kwin ] || [ "$desktop" = mutter-wayland ]; then
  dbus-daemon --session --nofork --address="unix:path=$workdir/bus" >"$workdir/dbus.log" 2>&1 &
  pids+=($!)
  wait_for "the message bus did not start" $! test -S "$workdir/bus" || exit 1
fi

# The Wayland compositors name the XWayland display they start in their log.
# (weston starts its XWayland at the first X client, the check below.)
inner_display() {
  local found
  found=$(grep -s -o -m1 -E "$1" "$workdir/wm.log" | grep -o -E ':[0-9]+$') || return 1
  export DISPLAY=$found
}
# Where the compositor's output lies on the virtual X server's screen: at the
# top-left corner of its window there (the one window shown there: the
# compositor is that server's only client).
output_origin() {
  PELTRA_SCREEN_ORIGIN=$(DISPLAY=$PELTRA_SCREEN_DISPLAY python3 - <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
x.XQueryTree(d, x.XDefaultRootWindow(d), ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
             ctypes.byref(count))
shown = []
for i in range(count.value):
    a = Attributes()
    if x.XGetWindowAttributes(d, children[i], ctypes.byref(a)) and a.map_state == 2 and a.width > 1:
        shown.append(a)
if len(shown) != 1:
    sys.exit(1)
print("%d,%d" % (shown[0].x + shown[0].border_width, shown[0].y + shown[0].border_width))
PY
  )
}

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
  mutter-wayland)
    # Its output as large as the screen; its XWayland asks for the key it
    # writes in the runtime folder.
    env "${session_env[@]}" MUTTER_DEBUG_DUMMY_MODE_SPECS=1920x1080 \
      mutter --nested --wayland --wayland-display=wayland-peltra --sm-disable >"$workdir/wm.log" 2>&1 &
    wm=$!
    ;;
  weston)
    # Drawn by the processor (no GL to share on a busy machine).
    env "${session_env[@]}" weston --backend=x11-backend.so --xwayland --width=1920 --height=1080 --use-pixman \
      --socket=wayland-peltra --idle-time=0 --log="$workdir/wm.log" >"$workdir/weston.out" 2>&1 &
    wm=$!
    ;;
  *)
    openbox --sm-disable >"$workdir/wm.log" 2>&1 &
    wm=$!
    ;;
esac
pids+=($wm)
composer=$wm
case "$desktop" in
  mutter-wayland)
    wait_for "mutter started no XWayland" "$wm" inner_display 'Using public X11 display :[0-9]+' || {
      cat "$workdir/wm.log" >&2
      exit 1
    }
    auth=("$workdir"/runtime/.mutter-Xwaylandauth.*)
    [ -e "${auth[0]}" ] && export XAUTHORITY=${auth[0]}
    ;;
  weston)
    wait_for "weston started no XWayland" "$wm" inner_display 'xserver listening on display :[0-9]+' || {
      cat "$workdir/wm.log" "$workdir/weston.out" >&2
      exit 1
    }
    ;;
esac
case "$desktop" in
  mutter-wayland | weston)
    wait_for "the compositor's output did not show" "$wm" output_origin || exit 1
    export PELTRA_SCREEN_ORIGIN
    # weston follows the pointer by how far it moved since it entered its
    # output: the pointer enters it once from the margin, so that it knows
    # where the pointer is from then on.
    DISPLAY=$PELTRA_SCREEN_DISPLAY xdotool mousemove 1930 1090 sleep 0.1 mousemove \
      $((${PELTRA_SCREEN_ORIGIN%,*} + 960)) $((${PELTRA_SCREEN_ORIGIN#*,} + 540)) || exit 1
    ;;
esac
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
echo "on-desktop: $desktop ready after $(($(now_ms) - started)) ms on $DISPLAY" \
  "(the screen: $PELTRA_SCREEN_DISPLAY at $PELTRA_SCREEN_ORIGIN)" >&2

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
