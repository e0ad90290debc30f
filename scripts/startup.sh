#!/usr/bin/env bash
# Measures start-up as a player sees it, against a yardstick on the same virtual screen: the
# client's time from its process start to its splash window and to its log-in dialog, and
# PokerTH's time to its first window and to its main window, in interleaved rounds (one
# unrecorded warm-up of each first), and each one's peak memory by its last window (VmHWM
# summed over its processes). Prints each round, then the medians and minimums, with the load
# beside them.
#
#   bash scripts/startup.sh [rounds, default 7]
#
# The client comes from the release build (FP_BUILD_DIR, default build/release: build it with
# `cmake --preset release && cmake --build --preset release` first) and runs against a local
# room, its FTP and web servers, as run.sh starts them. Each program has a home of its own in a
# temporary folder, kept across the rounds as a returning player's (the warm-up is the first
# run). The yardstick is Debian's PokerTH (`apt-get install pokerth`); without it only the
# client is measured. Times are to a window's first map on the screen (no window manager).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-7}
bound=30

build=$(cd "${FP_BUILD_DIR:-build/release}" && pwd)
if [ ! -x "$build/bin/client" ] || [ ! -x "$build/server/room/app/room" ]; then
  echo "startup: no client or room in $build; build the release preset first" >&2
  exit 1
fi
yardstick=$(command -v pokerth || true)
[ -z "$yardstick" ] && [ -x /usr/games/pokerth ] && yardstick=/usr/games/pokerth
[ -z "$yardstick" ] && echo "startup: PokerTH is not installed (apt-get install pokerth): the client alone"

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# shellcheck source=scripts/local_room.sh
source "$root/scripts/local_room.sh"

mkdir -p "$work/base"
# The digest matches, so the upgrade check passes as on an up-to-date install.
lay_out_deployment "$build" "$work"
printf 'demo demo123 5000.00 5000\n' >"$work/accounts.txt"

"$build/server/room/app/room" --accounts "$work/accounts.txt" --certs "$work/certs" >"$work/room.out" 2>"$work/room.log" &
pids+=($!)
ports=$(read_ports "$work/room.out" ports room "$work/room.log")
read -r game_port list_port <<<"$ports"
/usr/bin/python3 -u "$root/scripts/room_ftp.py" "$work/ftp" >"$work/ftp.out" 2>"$work/ftp.log" &
pids+=($!)
ftp_port=$(read_ports "$work/ftp.out" PORT ftp "$work/ftp.log")
/usr/bin/python3 -u "$root/scripts/room_web.py" "$work/www" "" "$work/tokens.txt" >"$work/http.out" 2>"$work/http.log" &
pids+=($!)
http_port=$(read_ports "$work/http.out" PORT http "$work/http.log")

write_machine_conf "$work/client/machine.conf" "$http_port" "$ftp_port" "$game_port" "$list_port"
mkdir -p "$work/base/config/ferrowpoker"
cat >"$work/base/config/ferrowpoker/user.conf" <<EOF
; ferrowpoker config 1
["SOFTWARE\\\\FerrowPoker"]
"Username"="demo"
; end
EOF

start_virtual_screen "$work"

# Each program keeps its home across the rounds, as a returning player's: the warm-up is its
# first run.
cp -a "$work/base" "$work/home"
mkdir -p "$work/yhome"
client_round() {
  HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache \
    python3 "$root/scripts/window_times.py" "$bound" '^FerrowPoker$' '^Login$' -- \
    "$work/client/client" -s "127.0.0.1:$game_port" -l "127.0.0.1:$list_port"
}
yardstick_round() {
  HOME=$work/yhome XDG_CONFIG_HOME=$work/yhome/config XDG_DATA_HOME=$work/yhome/data XDG_CACHE_HOME=$work/yhome/cache \
    python3 "$root/scripts/window_times.py" "$bound" '' '^PokerTH ' -- "$yardstick"
}

client_round >/dev/null
[ -n "$yardstick" ] && yardstick_round >/dev/null
: >"$work/client.times"
: >"$work/yardstick.times"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for round in $(seq "$rounds"); do
  c=$(client_round)
  echo "$c" >>"$work/client.times"
  read -r splash login peak <<<"$c"
  line="round $round: client splash/log-in $splash/$login ms, peak $peak MB"
  if [ -n "$yardstick" ]; then
    y=$(yardstick_round)
    echo "$y" >>"$work/yardstick.times"
    read -r first main peak <<<"$y"
    line+="; PokerTH first/main window $first/$main ms, peak $peak MB"
  fi
  echo "$line"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Median and minimum of one column, in the unit given; a start that showed no such window
# within the bound is "-".
summary() {
  cut -d' ' -f"$2" "$1" | sort -n | awk -v unit="${3:-ms}" '
    $1 == "-" { missed++; next }
    { v[n++] = $1 }
    END {
      if (n == 0) { printf "none shown"; exit }
      median = (n % 2) ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
      printf "median %.0f %s, min %.0f %s", median, unit, v[0], unit
      if (missed) printf " (%d of %d not shown)", missed, n + missed
    }'
}
echo "startup: $rounds interleaved rounds, load before $load_before, after $load_after"
echo "  client start to splash:       $(summary "$work/client.times" 1)"
echo "  client start to log-in:       $(summary "$work/client.times" 2)"
echo "  client peak memory by log-in:  $(summary "$work/client.times" 3 MB)"
if [ -n "$yardstick" ]; then
  echo "  PokerTH start to first window: $(summary "$work/yardstick.times" 1)"
  echo "  PokerTH start to main window:  $(summary "$work/yardstick.times" 2)"
  echo "  PokerTH peak memory by main:   $(summary "$work/yardstick.times" 3 MB)"
fi
