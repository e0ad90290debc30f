#!/usr/bin/env bash
# Runs the client against a local room on this machine: sets up, builds the release preset,
# makes a local CA and certificates, starts the room (game and list server), an FTP server
# with the upgrade digest and a web server with the network status page, then the client
# pointed at them. Everything it started stops when the client exits (or on Ctrl+C).
#
# Without a display it is the tour instead: the live scenes (tests/live, test preset) drive the
# client's windows against rooms of their own and write their screenshots, which land in
# build/run/ beside the skin's contact sheet; then the client itself runs on a virtual screen,
# its splash and what's new are shot, it is logged in with the demo account by key presses, the
# lobby is shot and switched to its Tables tab, and once the web pages' helper has ended what the
# client costs at rest and with hands running is measured (idle.sh); the run then ends.
#
# FP_BUILD_DIR picks another build folder of the release preset (default build/release).
# FP_SCENES, without a display, runs only the live scenes whose names match it (a CTest regex,
# e.g. "TourneyScene|CashierScene"); "-" skips them, leaving the client's start and what it
# costs at rest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

readonly demo_name=demo
readonly demo_password=demo123
# The lobby's Tables tab, from the lobby window's top left.
readonly tables_tab_x=293 tables_tab_y=129

bash scripts/setup.sh

build=${FP_BUILD_DIR:-build/release}
if [ "$build" = build/release ]; then
  cmake --preset release
  cmake --build --preset release
else
  cmake --preset release -B "$build"
  cmake --build "$build"
fi
build=$(cd "$build" && pwd)

run=$root/build/run
rm -rf "$run"
mkdir -p "$run"/{client,ftp/upgrade/skin-zkt,www,config/ferrowpoker,data,record}

pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# shellcheck source=scripts/local_room.sh
source "$root/scripts/local_room.sh"

lay_out_deployment "$build" "$run"
# The skin's contact sheet, for a person to look at beside the screenshots.
cp "$build/skin-sheets/overview.png" "$run/skin-overview.png"

# The tour, without a display: every live scene, each against a room of its own, in the test
# preset's build; their screenshots are copied here under their names.
tour_status=0
run_tour() {
  local tests=$root/build/test shot
  cmake --preset test >/dev/null
  cmake --build --preset test --target live_scenes live_small_screen_scenes live_browser_scenes
  rm -rf "$tests/live"
  echo "run: the live scenes"
  (cd "$root" && ctest --preset test -L live -j "$(nproc)" ${FP_SCENES:+-R "$FP_SCENES"}) || tour_status=$?
  for shot in "$tests"/live/*.png; do
    [ -e "$shot" ] || continue
    cp "$shot" "$run/"
    echo "run: wrote $run/$(basename "$shot")"
  done
  return 0
}
if [ -z "${DISPLAY:-}" ]; then
  [ "${FP_SCENES:-}" = - ] || run_tour
  # The client's start is shot as the room's tables open, held until the cost at rest is read.
  touch "$run/hold"
fi

cat >"$run/accounts.txt" <<EOF
# Accounts of the local room: screen name, password, cash balance, play chips.
$demo_name $demo_password 5000.00 5000
EOF

# The cashier's session tokens: the room appends each, the web server takes each once.
tokens=$run/cashier-tokens.txt
: >"$tokens"
"$build/server/room/app/room" --accounts "$run/accounts.txt" --certs "$run/certs" --open "$demo_name:10001" --open-table 40001,30006,60005 --seed 20261212 --seat-demo --turn-time 5000 \
  --open-file "$run/open-tables" --hold-file "$run/hold" --cashier-tokens "$tokens" --token-delay-ms 1500 --record "$run/record" >"$run/room.out" 2>"$run/room.log" &
pids+=($!)
ports=$(read_ports "$run/room.out" ports room "$run/room.log")
read -r game_port list_port <<<"$ports"

/usr/bin/python3 -u "$root/scripts/room_ftp.py" "$run/ftp" >"$run/ftp.out" 2>"$run/ftp.log" &
pids+=($!)
ftp_port=$(read_ports "$run/ftp.out" PORT ftp "$run/ftp.log")

# The room's web server: the network status page, the cashier page and the brand's pages.
# With a gate file named, the status page waits (up to 30 s) until it exists: the start-up
# then holds at its network check, so the splash can be caught on screen.
gate=
[ -z "${DISPLAY:-}" ] && gate=$run/go
/usr/bin/python3 -u "$root/scripts/room_web.py" "$run/www" "$gate" "$tokens" >"$run/http.out" 2>"$run/http.log" &
pids+=($!)
http_port=$(read_ports "$run/http.out" PORT http "$run/http.log")

# The deployment's hosts (machine hive beside the program) and the user's settings: the
# network log on and the demo name filled in.
write_machine_conf "$run/client/machine.conf" "$http_port" "$ftp_port" "$game_port" "$list_port" \
  '"Badugi"="1"' '"SevenCard"="1"'
cat >"$run/config/ferrowpoker/user.conf" <<EOF
; ferrowpoker config 1
["SOFTWARE\\\\FerrowPoker"]
"networklog"="1"
"Username"="$demo_name"
"hotkeys"="1"
; end
EOF
# The player's documents (notes) stay inside the run folder too.
export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data XDG_DOCUMENTS_DIR=$run/documents
# Pages that ask for a new window go to the system browser; here a stand-in notes them.
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$run/browser.txt" >"$run/browser.sh"
chmod +x "$run/browser.sh"
export BROWSER=$run/browser.sh

echo "run: room on 127.0.0.1:$game_port (game, TLS) and :$list_port (list);" \
  "FTP :$ftp_port; status page :$http_port"
echo "run: log in as '$demo_name' with password '$demo_password'; logs in $run"
client=("$run/client/client" -s "127.0.0.1:$game_port" -l "127.0.0.1:$list_port")

if [ -n "${DISPLAY:-}" ]; then
  "${client[@]}" >"$run/client.log" 2>&1 || true
  exit 0
fi

# No display: the client on a virtual screen, for the shots of its start and its cost at rest.
start_virtual_screen "$run"

"${client[@]}" >"$run/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")

shot() {
  import -window root "$run/$1.png"
  echo "run: wrote $run/$1.png"
}
# Waits up to $1 s for a visible window whose title matches $2; prints the first one's id.
# A window that closes while xdotool walks the tree makes it fail with an X error: that look
# counts as none and the next one is made.
await_window() {
  local w
  for _ in $(seq $(($1 * 10))); do
    w=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    if [ -n "$w" ]; then
      echo "$w"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# Waits up to $1 s for the log $2 to hold a line matching $3.
await_line() {
  for _ in $(seq $(($1 * 10))); do
    grep -q "$3" "$2" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
# A window's close box as a window manager would press it.
close_window() {
  /usr/bin/python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", Message), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type, e.xclient.window, e.xclient.format = 33, int(sys.argv[1]), 32
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
' "$1"
}
# Presses the key in each visible window of this title until none is left (at most $3 s).
answer_windows() {
  local box
  for _ in $(seq $(($3 * 10))); do
    box=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -z "$box" ] && return 0
    xdotool windowfocus --sync "$box" key "$2" 2>/dev/null || true
    sleep 0.1
  done
}

if ! await_window 30 '^FerrowPoker$' >/dev/null; then
  echo "run: no splash window; the client's output:" >&2
  cat "$run/client.log" >&2
  exit 1
fi
shot splash
touch "$gate"

login=$(await_window 30 '^Login$' || true)
if [ -z "$login" ]; then
  echo "run: no log-in dialog; the client's output:" >&2
  cat "$run/client.log" >&2
  exit 1
fi
# The first connection shows what's new at the room: its page comes from the room's web server.
# It is waited for before typing: opening late, it would take the keys meant for the log-in.
whats_new=$(await_window 30 "^What's new at FerrowPoker\$" || true)
if [ -n "$whats_new" ]; then
  await_line 10 "$run/http.log" "GET /whatsnew" || true
  shot whats-new
  close_window "$whats_new"
fi
# The name, Tab, the password, then Tab past "remember" to the Login button and Space on it.
xdotool windowraise "$login" windowfocus --sync "$login"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$demo_name"
xdotool key Tab
xdotool type --delay 20 "$demo_password"
xdotool key Tab Tab space
if ! await_line 20 "$run/room.log" "log-in: $demo_name"; then
  echo "run: the client did not log in; see $run/room.log and $run/client.log" >&2
  exit 1
fi

# What the client costs at rest: the lobby and the tables the room opens at log-in, held by the
# room so that no hand runs; then the same with hands running.
# shellcheck source=scripts/idle.sh
source "$(dirname "$0")/idle.sh"
for _ in $(seq 300); do
  [ "$(idle_tables "$client_pid")" -ge 4 ] && break
  sleep 0.1
done
idle_tables=$(idle_tables "$client_pid")
# The lobby as it shows once logged in, its welcome page in it; then its Tables tab is clicked
# where it shows, and the web pages' helper program ends once no page has shown for a while.
lobby=$(await_window 10 '^FerrowPoker Lobby' || true)
if [ -n "$lobby" ]; then
  xdotool windowraise "$lobby" windowfocus --sync "$lobby" 2>/dev/null || true
  shot lobby
  xdotool mousemove --window "$lobby" "$tables_tab_x" "$tables_tab_y" click 1
fi
web_host_gone=no
for _ in $(seq 900); do
  pgrep -P "$client_pid" -x web_host >/dev/null || { web_host_gone=yes; break; }
  sleep 0.1
done
echo "run: the web pages' helper has ended once out of sight: $web_host_gone"
echo "run: idle: 30 s at rest, then 30 s with hands running"
idle_measure "$client_pid" 30 "lobby + $idle_tables tables at rest" "$run/idle-threads.txt" >"$run/idle.txt"
rm -f "$run/hold"
idle_measure "$client_pid" 30 "lobby + $idle_tables tables, hands running" "$run/idle-threads-hands.txt" \
  >>"$run/idle.txt"
# The demo table after those hands, by its window.
for w in $(xdotool search --onlyvisible --name "^Local Hold'em - " 2>/dev/null); do
  case "$(xdotool getwindowname "$w" 2>/dev/null)" in
    *Options) ;;
    *) timeout 20 import -window "$w" "$run/table.png" && echo "run: wrote $run/table.png" && break ;;
  esac
done

# The lobby's close box as a window manager would press it: the lobby asks first, each seated
# table asks before it leaves; "Yes" (Return) to all, and the client saves and ends.
lobby=$(await_window 10 '^FerrowPoker Lobby' || true)
[ -n "$lobby" ] && close_window "$lobby"
if await_window 30 '^Exiting$' >/dev/null; then
  answer_windows '^Exiting$' Return 10
else
  echo "run: the lobby did not ask before quitting" >&2
fi
for _ in $(seq 150); do
  kill -0 "$client_pid" 2>/dev/null || break
  answer_windows '^FerrowPoker$' Return 1
  sleep 0.1
done
if kill -0 "$client_pid" 2>/dev/null; then
  echo "run: the client did not end when its lobby was closed" >&2
  exit 1
fi
# The cost at rest, last, where it is seen.
cat "$run/idle.txt" 2>/dev/null || true
[ "$tour_status" = 0 ] || { echo "run: some live scenes failed; see above" >&2; exit 1; }
