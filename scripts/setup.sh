#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tests, the benchmarks and a
# run need. Quick when everything is there already.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build ccache pkg-config git
  # libraries
  libssl-dev zlib1g-dev uuid-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev libxkbcommon-dev
  # the news strips composed on the X server
  libxcb1-dev libxcb-render0-dev
  # the embedded browser of the room's web pages
  qt6-webengine-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the stacks of a live scene whose GUI thread stopped turning
  gdb
  # fuzz targets
  clang libclang-rt-14-dev
  # layout of the sources (scripts/format.sh)
  clang-format-14
  # fonts the skin's faces map to
  fonts-dejavu-core
  # real peers the tests talk to
  openssl python3 python3-pyftpdlib nginx-light
  # the run script without a display: virtual screen, key presses, screenshots; the browser
  # scenes' session bus
  xvfb xdotool x11-utils imagemagick dbus-daemon
  # the scenes about frames, placement, stacking and focus: a light window manager
  openbox
  # checks of the desktop entry and the metainfo that the install writes
  desktop-file-utils appstream
  # the replay file type's registration, and a double-click's opening of it in run.sh
  xdg-utils shared-mime-info
  # a decimal-comma locale, so amount parsing is tested under one
  locales
)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

# Amounts must parse the same whatever the locale; the tests need one that writes "1,5".
ensure_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
ensure_comma_locale
