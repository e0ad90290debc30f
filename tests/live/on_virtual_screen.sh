#!/usr/bin/env bash
# Runs a test program on a virtual screen of its own when it asks for the X platform
# (QT_QPA_PLATFORM=xcb): the embedded browser draws nothing offscreen. Xvfb picks a free display
# and tells it on a pipe; the screen goes when the program ends. Otherwise (listing the tests)
# the program runs as it is. LIVE_DESKTOP=<width>x<height> asks for a screen of that size with a
# window manager on it that frames, places and stacks the windows as a desktop does.
set -euo pipefail
if [ -n "${LIVE_DESKTOP:-}" ]; then
  export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none
fi
if [ "${QT_QPA_PLATFORM:-}" != xcb ]; then
  exec "$@"
fi
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${LIVE_DESKTOP:-1280x800}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
wm=
trap 'for p in $wm $xvfb; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$dir"' EXIT
display=
read -r -t 30 display <"$dir/display" || true
if [ -z "$display" ]; then
  echo "on_virtual_screen: Xvfb gave no display:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
if [ -n "${LIVE_DESKTOP:-}" ]; then
  # The window manager runs its start-up command once it manages the screen; its settings
  # and cache stay in the run's folder.
  mkfifo "$dir/wm"
  exec 4<>"$dir/wm" # opened both ways: no wait for a writer that may never come
  DISPLAY=:$display XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
    openbox --sm-disable --startup "sh -c 'echo up >\"$dir/wm\"'" >"$dir/wm.log" 2>&1 &
  wm=$!
  up=
  read -r -t 30 up <&4 || true
  exec 4<&-
  if [ "$up" != up ]; then
    echo "on_virtual_screen: the window manager did not start:" >&2
    cat "$dir/wm.log" >&2
    exit 1
  fi
fi
# On an X screen the session bus's connection holds a few objects to the end that the leak
# check cannot name (their library is gone by then); the same scenes' code is leak-checked
# offscreen in every other scene.
# A session bus of its own, as a desktop has: without one, each Qt program on the screen (the
# client, its web host) looks for one through the display, forking from a threaded process,
# which can hang a sanitised program's child for good.
bus=()
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  bus=(dbus-run-session --)
fi
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" DISPLAY=:$display "${bus[@]}" "$@"
