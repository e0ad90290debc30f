#!/usr/bin/env bash
# Runs the client against a local room on this machine: sets up, builds the release preset,
# makes a local CA and certificates, starts the room (game and list server), an FTP server
# with the upgrade digest and a web server with the network status page, then the client
# pointed at them. Everything it started stops when the client exits (or on Ctrl+C).
#
# Without a display the client runs on a virtual screen, is logged in with the demo account
# by simulated key presses, and screenshots of the splash, the log-in dialog and the lobby
# are written to build/run/, beside the skin's contact sheet; the run then ends.
#
# FP_BUILD_DIR picks another build folder of the release preset (default build/release).
# FP_SCREEN sets the virtual screen's size (default 1280x800), e.g. 800x600 for a small screen.
# FP_SCENES runs only the scenes of scripts/run.d whose numbers it lists, e.g. "35 42".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

readonly demo_name=demo
readonly demo_password=demo123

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

# Waits up to 20 s for a line "<word> <number>..." in the file; prints the rest of the line.
read_ports() {
  local file=$1 word=$2 what=$3 line
  for _ in $(seq 200); do
    line=$(grep -m1 "^$word " "$file" 2>/dev/null || true)
    if [ -n "$line" ]; then
      echo "${line#"$word "}"
      return 0
    fi
    sleep 0.1
  done
  echo "run: the $what did not start; its log:" >&2
  cat "$run/$what.log" >&2 || true
  return 1
}

# The client and its skin, with the files a deployment puts beside them.
cp -a "$build/bin/." "$run/client/"
# The skin's contact sheet, for a person to look at beside the screenshots.
cp "$build/skin-sheets/overview.png" "$run/skin-overview.png"
"$build/server/room/app/room" --make-certs "$run/certs" >/dev/null
cp "$run/certs/ca.pem" "$run/certs/key.pem" "$run/client/"
# The digest is compared byte for byte: 32 characters, no line end.
digest=$(md5sum "$run/client/client" | cut -c1-32)
printf '%s' "$digest" >"$run/client/upgrinfo.txt.md5"
printf '%s' "$digest" >"$run/ftp/upgrade/skin-zkt/upgrinfo.txt.md5"
# A page that does not start with "|" posts no notice.
printf 'OK\n' >"$run/www/networkstatus.txt"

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
ports=$(read_ports "$run/room.out" ports room)
read -r game_port list_port <<<"$ports"

/usr/bin/python3 -u "$root/scripts/room_ftp.py" "$run/ftp" >"$run/ftp.out" 2>"$run/ftp.log" &
pids+=($!)
ftp_port=$(read_ports "$run/ftp.out" PORT ftp)

# The room's web server: the network status page, the cashier page and the brand's pages.
# With a gate file named, the status page waits (up to 30 s) until it exists: the start-up
# then holds at its network check, so the splash can be caught on screen.
gate=
[ -z "${DISPLAY:-}" ] && gate=$run/go
/usr/bin/python3 -u "$root/scripts/room_web.py" "$run/www" "$gate" "$tokens" >"$run/http.out" 2>"$run/http.log" &
pids+=($!)
http_port=$(read_ports "$run/http.out" PORT http)

# The deployment's hosts (machine hive beside the program) and the user's settings: the
# network log on and the demo name filled in.
cat >"$run/client/machine.conf" <<EOF
; ferrowpoker config 1
["SOFTWARE\\\\FerrowPoker\\\\Deployment"]
"StatusHost"="127.0.0.1:$http_port"
"WebSite"="http://127.0.0.1:$http_port"
"SupportSite"="http://127.0.0.1:$http_port"
"CashierSite"="http://127.0.0.1:$http_port"
"LeaderboardSite"="http://127.0.0.1:$http_port"
"UpgradeFtpHost"="127.0.0.1:$ftp_port"
"GameServer"="127.0.0.1:$game_port"
"ListServer"="127.0.0.1:$list_port"
"Badugi"="1"
"SevenCard"="1"
; end
EOF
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

# No display: a virtual screen, the log-in by key presses, and screenshots.
exec 4>"$run/xvfb.display"
Xvfb -displayfd 4 -screen 0 "${FP_SCREEN:-1280x800}x24" -nolisten tcp >"$run/xvfb.log" 2>&1 &
pids+=($!)
exec 4>&-
display=
for _ in $(seq 100); do
  display=$(cat "$run/xvfb.display" 2>/dev/null || true)
  [ -n "$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "run: the virtual screen did not start" >&2
  exit 1
fi
export DISPLAY=:$display
# The client draws on that screen, whatever platform the caller's shell picked for tests.
unset QT_QPA_PLATFORM

"${client[@]}" >"$run/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")

shot() {
  import -window root "$run/$1.png"
  echo "run: wrote $run/$1.png"
}
# Waits up to $1 s for a visible window whose title matches $2; prints the first one's id.
# A window that closes while xdotool walks the tree makes it fail with an X error (a progress
# box giving way to its dialog): that look counts as none and the next one is made.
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
# Waits up to 30 s for a visible window with exactly this title; prints its id.
find_window() {
  await_window 30 "^$1\$"
}
# The first visible table window whose title begins with $1 (a table's name), not its side
# panel, whose title repeats the table's with " Options" at the end.
table_window() {
  local w
  for w in $(xdotool search --onlyvisible --name "^$1 - " 2>/dev/null); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in
      *" Options") ;;
      *) echo "$w" && return 0 ;;
    esac
  done
  return 0
}
# A seated player's table asks before it leaves: "Yes" (Return) to its box, if one comes
# within 5 s.
answer_leave() {
  local box
  box=$(await_window 5 "^FerrowPoker\$" || true)
  [ -n "$box" ] && { xdotool windowfocus --sync "$box" key Return 2>/dev/null || true; }
  return 0
}
# Brings a table forward as a click on it would: raised and focused, its side panel with it.
table_forward() {
  xdotool windowraise "$1" windowfocus --sync "$1" 2>/dev/null || true
}
# The lobby window: its title gains the ping time (" [...]") once the room sends one.
find_lobby() {
  await_window 30 "^FerrowPoker Lobby( \[.*\])?\$"
}

# The lobby window sits at the top left of the screen: its menu bar, then its client area
# with the row of tabs. Points are the window's own.
lobby_menu_y=8 # the menu bar's titles
lobby_menu_lobby_x=28
lobby_menu_waiting_x=95
lobby_menu_cashier_x=167
lobby_menu_options_x=228
lobby_menu_support_x=289
lobby_menu_entry_dx=40 # a drop-down's entries, right of its title
lobby_menu_entry_y0=29 # the first entry's middle; each entry below is lobby_menu_entry_dy lower
lobby_menu_entry_dy=22
lobby_tab_y=129 # the tabs: Welcome, Chat, Tables, Cashier, Profile, Buddies, Avatars, Support
lobby_tab_x=(128 211 293 377 459 542 625 709)
lobby_login_button=(381 79) # "Click here to Login", shown while logged out
# The drop-down of a menu title at x, then its entry n (0 the first). The entry is clicked:
# without a window manager keys would reach the lobby's lists, not the menu.
lobby_menu() {
  local window
  window=$(find_lobby)
  xdotool windowraise "$window" windowfocus --sync "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" "$1" $lobby_menu_y click 1
  sleep 0.5
  xdotool mousemove --window "$window" $(($1 + lobby_menu_entry_dx)) \
    $((lobby_menu_entry_y0 + lobby_menu_entry_dy * $2)) click 1
}
# The lobby's tab n (0-7).
lobby_tab() {
  local window
  window=$(find_lobby)
  xdotool windowraise "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" "${lobby_tab_x[$1]}" $lobby_tab_y click 1
  sleep 0.5
}
# Logs the demo out from the Lobby menu and in again with his password; true once the room
# logged the new log-in.
log_in_again() {
  local logins confirm login
  logins=$(grep -c "log-in: $demo_name" "$run/room.log")
  lobby_menu "$lobby_menu_lobby_x" 0 # Log Out
  confirm=$(find_window "Confirm Logout" || true)
  [ -n "$confirm" ] || return 1
  xdotool windowfocus --sync "$confirm" key Return
  sleep 1
  login=$(find_lobby)
  xdotool windowraise "$login" 2>/dev/null || true
  xdotool mousemove --window "$login" "${lobby_login_button[@]}" click 1
  login=$(find_window Login || true)
  [ -n "$login" ] || return 1
  xdotool windowfocus --sync "$login"
  xdotool mousemove --window "$login" 250 154 click 1 # the password; the name is kept
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$demo_password"
  xdotool mousemove --window "$login" 240 218 click 1
  for _ in $(seq 100); do
    [ "$(grep -c "log-in: $demo_name" "$run/room.log")" -gt "$logins" ] && return 0
    sleep 0.1
  done
  return 1
}

if ! find_window FerrowPoker >/dev/null; then
  echo "run: no splash window; the client's output:" >&2
  cat "$run/client.log" >&2
  exit 1
fi
shot splash
touch "$gate"

login=$(find_window Login)
if [ -z "$login" ]; then
  echo "run: no log-in dialog; the client's output:" >&2
  cat "$run/client.log" >&2
  exit 1
fi
# The first connection shows what's new at the room. It is waited for before typing: on a
# busy machine it opens late and would take the keys meant for the log-in dialog.
whats_new=$(find_window "What's new at FerrowPoker")
if [ -n "$whats_new" ]; then
  sleep 2 # its page comes from the room's web server
  shot whats-new
  xdotool windowclose "$whats_new" 2>/dev/null || true
  sleep 0.5
fi
xdotool windowraise "$login" windowfocus --sync "$login"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$demo_name"
xdotool key Tab
xdotool type --delay 20 "$demo_password"
shot login
xdotool windowfocus --sync "$login"
xdotool mousemove --window "$login" 240 218 click 1 # the Login button

logged_in=
for _ in $(seq 200); do
  if grep -q "log-in: $demo_name" "$run/room.log"; then
    logged_in=1
    break
  fi
  kill -0 "$client_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$logged_in" ]; then
  echo "run: the client did not log in; see $run/room.log and $run/client.log" >&2
  exit 1
fi
# The room opens its demo table for the account at log-in: its window is titled by the table.
table=$(await_window 30 "^Local Hold'em - " || true)
if [ -z "$table" ]; then
  echo "run: no table window; see $run/room.log and $run/client.log" >&2
  exit 1
fi
# The Omaha and stud tables the room opened too wait for their scene, out of the way.
# shellcheck source=/dev/null
source "$(dirname "$0")/run.d/41-omaha-stud.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/run.d/43-badugi.sh"
xdotool windowraise "$table" 2>/dev/null || true
# Let the table take its first messages and draw them, and its news strip start (5 s) and run.
sleep 9
# The window found first may have been a short-lived one of that title: take the table's own.
for w in $(xdotool search --onlyvisible --name "^Local Hold'em - " 2>/dev/null); do
  case "$(xdotool getwindowname "$w" 2>/dev/null)" in
    *Options) ;;
    *) table=$w ;;
  esac
done
# A window id that is gone would leave import waiting for a pointer pick while it holds the screen.
if ! timeout 20 import -window "$table" "$run/table.png"; then
  echo "run: the table window could not be shot; see $run/client.log" >&2
  exit 1
fi
echo "run: wrote $run/table.png"
# The seated player's turn, while the table is up (its scene is skipped in the loop below).
# shellcheck source=/dev/null
source "$(dirname "$0")/run.d/20-table-query.sh"
# The Hold'em window through a flop and a showdown, still at the same table.
# shellcheck source=/dev/null
source "$(dirname "$0")/run.d/40-table-holdem.sh"
# Its Close button: the player is seated, so the window asks first; "Yes" (Return) leaves and
# the window closes, leaving the lobby free for the steps below.
xdotool mousemove --window "$table" 50 38 click 1
answer_leave
for _ in $(seq 50); do
  grep -q "leave $demo_name@" "$run/room.log" && break
  sleep 0.1
done
grep -q "leave $demo_name@" "$run/room.log" || echo "run: the table's Close sent no leave message" >&2

# The reply, balances and welcome follow the room's log line; give the lobby a moment to draw.
sleep 1
# The lobby in front: the demo table opens over it at log-in.
lobby=$(find_lobby)
xdotool windowactivate --sync "$lobby" 2>/dev/null || true
shot lobby

# The hand history: the lobby's Options, "Hand History" shows the player's page (the hands the demo
# played at its table, once the table lets it play them); then "Archive Hand History" ticked
# and Clear, which moves the hands to an archive page beside it.
history=$run/data/ferrowpoker/$demo_name
lobby_menu $lobby_menu_options_x 0 # Hand History
hh=$(find_window "Hand History" || true)
if [ -n "$hh" ]; then
  sleep 1
  shot hand-history
  xdotool mousemove --window "$hh" 25 491 click 1 # Archive Hand History
  sleep 0.3
  xdotool mousemove --window "$hh" 177 527 click 1 # Clear
  find_window "Hand History \(Archived\)" >/dev/null || true
  sleep 0.5
  shot hand-history-archived
  ls "$history" | grep -v '^CurrentHandHistory.html$' | sed 's/^/run: archive page /' || true
  xdotool mousemove --window "$hh" 503 527 click 1 # Close
else
  echo "run: no hand-history window" >&2
fi

# The cashier: a token from the room behind the progress bar, then the room's page in the
# web dialog, opened with it once.
lobby_menu $lobby_menu_cashier_x 0 # Cashier, Deposit
sleep 0.7
shot cashier-progress
cashier=$(find_window Cashier)
if [ -z "$cashier" ]; then
  echo "run: no cashier page; see $run/room.log and $run/http.log" >&2
  exit 1
fi
for _ in $(seq 100); do
  grep -q "Local room cashier: deposit for $demo_name" "$run/http.log" && break
  sleep 0.1
done
sleep 1.5 # the page draws
shot cashier-page
grep -q "&SkinID=03537" "$run/http.log" || echo "run: the cashier address lacks the skin id" >&2
# The window found first may have been one that gave way to the page's own: look again.
cashier=$(find_window Cashier || true)
[ -n "$cashier" ] && xdotool mousemove --window "$cashier" 82 169 click 1 # the page's Close link
sleep 1
if xdotool search --onlyvisible --name '^Cashier$' >/dev/null 2>&1; then
  echo "run: the cashier page's Close link did not close the dialog" >&2
fi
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
# Cashier, Request statement: the room has no such page and says so.
lobby_menu $lobby_menu_cashier_x 3
error=$(find_window "Failed to submit your request")
sleep 0.5
shot cashier-error
if [ -n "$error" ]; then
  # Without a window manager the box may not take the focus, and a modal box left open
  # would swallow every later click in the lobby.
  close_window "$error"
  sleep 0.5
fi

# Player notes and statistics, from the lobby's options, once the demo table has dealt.
# The lobby's Options menu, then its entry n: 0 Hand History, 1 Player Notes, 2 Player Stats,
# 3 Player Ignore List.
lobby_option() {
  lobby_menu $lobby_menu_options_x "$1"
}
lobby_window=$(find_lobby)
# The demo table's first hands.
for _ in $(seq 200); do
  [ "$(grep -c "hand .* start" "$run/room.log")" -ge 2 ] && break
  sleep 0.1
done
# A player seated there, from the table's first message to us (the room's --record).
seated=$(sed -n '1s/.* U0N=\([A-Za-z0-9_]*\).*/\1/p' "$run"/record/10001-*.txt 2>/dev/null | head -1 || true)
seated=${seated:-Marlowe}
lobby_option 1
notes=$(find_window "Player Note")
if [ -z "$notes" ]; then
  echo "run: no notes editor; see $run/client.log" >&2
  exit 1
fi
xdotool mousemove --window "$notes" 570 354 click 1 # the new note's name
xdotool type --delay 20 "$seated"
xdotool mousemove --window "$notes" 573 390 click 1 # Add Custom Note
sleep 0.5
xdotool mousemove --window "$notes" 230 260 click 1 # the note's text
xdotool type --delay 10 "Raises from the button with any two cards."
xdotool mousemove --window "$notes" 176 390 click 1 # Save
sleep 0.5
shot notes
lobby_option 2
if [ -z "$(find_window "Player Statistics For $demo_name")" ]; then
  echo "run: no statistics window; see $run/client.log" >&2
  exit 1
fi
sleep 0.5
shot stats
stats_window=$(find_window "Player Statistics For $demo_name")
# Each raised first: the lobby at the top left of the screen may be over them.
xdotool windowraise "$stats_window" 2>/dev/null || true
xdotool mousemove --window "$stats_window" 291 312 click 1 # its Close
xdotool windowraise "$notes" 2>/dev/null || true
xdotool mousemove --window "$notes" 292 390 click 1 # the editor's Close
sleep 0.5

# Each feature's own scene, in the order of the files' names; each leaves the lobby free and
# in front, and may use the helpers and variables above.
for scene in "$(dirname "$0")"/run.d/*.sh; do
  [ -e "$scene" ] || continue
  if [ -n "${FP_SCENES:-}" ] && [[ " $FP_SCENES " != *" $(basename "$scene" .sh | cut -d- -f1) "* ]]; then
    continue
  fi
  echo "run: scene $(basename "$scene" .sh)"
  lobby_window=$(find_lobby)
  # shellcheck source=/dev/null
  source "$scene"
done

# What the client costs at rest: the lobby on its tables page and the tables the room opens at
# a fresh log-in, held by the room so that no hand runs; then the same with hands running.
# shellcheck source=scripts/idle.sh
source "$(dirname "$0")/idle.sh"
touch "$run/hold"
if log_in_again; then
  for _ in $(seq 100); do
    [ "$(idle_tables "$client_pid")" -ge 4 ] && break
    sleep 0.1
  done
  lobby_tab 2 # Tables
  sleep 8 # the windows draw and their news strips start (5 s)
  idle_tables=$(idle_tables "$client_pid")
  echo "run: idle: 30 s at rest, then 30 s with hands running"
  idle_measure "$client_pid" 30 "lobby + $idle_tables tables at rest" "$run/idle-threads.txt" >"$run/idle.txt"
  rm -f "$run/hold"
  idle_measure "$client_pid" 30 "lobby + $idle_tables tables, hands running" "$run/idle-threads-hands.txt" \
    >>"$run/idle.txt"
else
  rm -f "$run/hold"
  echo "run: idle: the demo could not log in again; nothing measured" >&2
fi

lobby_window=$(find_lobby)
close_window "$lobby_window"
# The lobby asks first; "Yes" (Return) and the client saves and ends.
exiting=$(find_window Exiting || true)
if [ -n "$exiting" ]; then
  xdotool windowfocus --sync "$exiting" key Return 2>/dev/null || true
else
  echo "run: the lobby did not ask before quitting" >&2
fi
# A table still seated (a scene skipped by FP_SCENES) asks before leaving: "Yes" to each.
for _ in $(seq 150); do
  kill -0 "$client_pid" 2>/dev/null || break
  for box in $(xdotool search --onlyvisible --name '^FerrowPoker$' 2>/dev/null || true); do
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
  done
  sleep 0.1
done
if kill -0 "$client_pid" 2>/dev/null; then
  echo "run: the client did not end when its lobby was closed" >&2
  exit 1
fi
notes_file=$run/documents/PlayerNotes/$demo_name.pnt
stats_file=$run/data/ferrowpoker/system/PlayerStats/$demo_name.sts
if [ "$(stat -c %s "$notes_file" 2>/dev/null)" != $((16 + 1122)) ] || ! grep -q "$seated" "$notes_file"; then
  echo "run: $notes_file does not hold the one note about $seated" >&2
  exit 1
fi
if [ ! -s "$stats_file" ]; then
  echo "run: no statistics in $stats_file" >&2
  exit 1
fi
echo "run: $notes_file holds the note about $seated; $stats_file holds:" \
  "$(grep -ao '[RPSM][HOLBST][LHPN][2689][NS]' "$stats_file" | tr '\n' ' ')"
# The cost at rest, last, where it is seen.
cat "$run/idle.txt" 2>/dev/null || true
