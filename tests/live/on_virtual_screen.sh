#!/usr/bin/env bash
# Runs a test program on a virtual screen of its own when it asks for the X platform
# (QT_QPA_PLATFORM=xcb): the embedded browser draws nothing offscreen. Xvfb picks a free display
# and tells it on a pipe; the screen goes when the program ends. Otherwise (listing the tests)
# the program runs as it is.
set -euo pipefail
if [ "${QT_QPA_PLATFORM:-}" != xcb ]; then
  exec "$@"
fi
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
display=
read -r -t 30 display <"$dir/display" || true
if [ -z "$display" ]; then
  echo "on_virtual_screen: Xvfb gave no display:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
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
