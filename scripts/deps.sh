#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the client need.
# Does nothing (and needs no network) when all of them are present already.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache mold clang lld libclang-rt-14-dev clang-format
  # Qt 5.15
  qtbase5-dev qtbase5-dev-tools qtbase5-private-dev qttools5-dev-tools
  qtmultimedia5-dev libqt5multimedia5-plugins
  # the media player's GStreamer backend: its playbin and converters, the
  # decoders and sinks of voice clips (wav, the automatic and the PulseAudio
  # sink), and the headers of the sound server's client library that the
  # client asks whether a sound server is there before it plays
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good libpulse-dev
  qtwebengine5-dev libqt5webenginewidgets5 libqt5webchannel5-dev qtdeclarative5-dev
  libqt5websockets5-dev libqt5sql5-sqlite libqt5svg5-dev qt5-image-formats-plugins
  # third-party libraries
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libjsoncpp-dev zlib1g-dev libminizip-dev libqrencode-dev libssl-dev
  # benchmarks
  libbenchmark-dev
  # running headless and looking like a user's desktop
  xvfb xauth fonts-noto-cjk fonts-dejavu-core
  # the desktop of the day test and of walking the client by hand under a
  # virtual display: a window manager, a compositing manager, a system tray,
  # clicks and keys through the X server, window properties and screenshots
  openbox xcompmgr trayer xdotool x11-utils x11-apps
  # the second desktop of the desktop tests: a window manager with a
  # compositor of its own and a panel that reserves its room
  xfwm4 tint2
  # the desktops of GNOME and KDE as X11 compositing managers, each on a
  # message bus of its own; the desktop script asks Xlib who composes
  mutter kwin-x11 dbus-daemon python3
  # the Wayland desktops, each nested in the virtual X server: mutter as a
  # Wayland compositor and weston on its X11 backend, the client on their
  # XWayland server
  weston xwayland
  # the window rules test reads the screen and the stacking itself
  libxcb1-dev
  # emoji in the client's texts when the skin ships no emoji font of its own
  fonts-noto-color-emoji
  # Qt's own dialogs (file and picture choosers, message box buttons) in Chinese
  qttranslations5-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
