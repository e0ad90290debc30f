#!/usr/bin/env bash
# A long evening at four tables: the client (release build) on a virtual screen against a local
# room, logged in, with four tables open whose computer players deal hand after hand; every
# minute it samples the client's PSS (with its helper processes), open files, threads, the hands
# the room played and the client's CPU per hand. Not part of CI.
#
#   bash scripts/soak.sh [minutes] [restart-every-minutes]
#
# minutes: how long (default 30). restart-every-minutes: the room is killed and started again on
# the same ports that often (default 0: never); the client finds its way back by itself.
# Everything lands in build/soak/ (FP_SOAK_DIR names another folder); soak.txt holds the samples.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
minutes=${1:-30}
restart_every=${2:-0}

readonly demo_name=demo
readonly demo_password=demo123

bash scripts/setup.sh
build=${FP_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "${FP_JOBS:-3}" --target client upgrader web_host room fp_skin
build=$(cd "$build" && pwd)

run=${FP_SOAK_DIR:-$root/build/soak}
rm -rf "$run"
mkdir -p "$run"/{client,ftp/upgrade/skin-zkt,www,config/ferrowpoker,data,record}

pids=()
room_pid=
stop_all() {
  local pid
  for pid in "${pids[@]}" $room_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}" $room_pid; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# shellcheck source=scripts/local_room.sh
source "$root/scripts/local_room.sh"
# shellcheck source=scripts/idle.sh
source "$root/scripts/idle.sh"

lay_out_deployment "$build" "$run"
cat >"$run/accounts.txt" <<EOF
# Accounts of the local room: screen name, password, cash balance, play chips.
$demo_name $demo_password 5000.00 5000
EOF
: >"$run/cashier-tokens.txt"

# The room: the demo watches four tables (seated at the first, where his turns time out and he
# sits out), computer players deal at each. Started again on the same ports after a restart.
# shellcheck disable=SC2054 # the commas belong to one argument
room_args=(--accounts "$run/accounts.txt" --certs "$run/certs" --open "$demo_name:10001"
  --open-table 40001,30006,60005 --seed 20261212 --seat-demo --turn-time 5000
  --cashier-tokens "$run/cashier-tokens.txt" --record "$run/record")
start_room() {
  "$build/server/room/app/room" "${room_args[@]}" "$@" >"$run/room.out" 2>>"$run/room.log" &
  room_pid=$!
}
start_room
ports=$(read_ports "$run/room.out" ports room "$run/room.log")
read -r game_port list_port <<<"$ports"

/usr/bin/python3 -u "$root/scripts/room_ftp.py" "$run/ftp" >"$run/ftp.out" 2>"$run/ftp.log" &
pids+=($!)
ftp_port=$(read_ports "$run/ftp.out" PORT ftp "$run/ftp.log")
/usr/bin/python3 -u "$root/scripts/room_web.py" "$run/www" "" "$run/cashier-tokens.txt" >"$run/http.out" \
  2>"$run/http.log" &
pids+=($!)
http_port=$(read_ports "$run/http.out" PORT http "$run/http.log")

write_machine_conf "$run/client/machine.conf" "$http_port" "$ftp_port" "$game_port" "$list_port" \
  '"Badugi"="1"' '"SevenCard"="1"'
cat >"$run/config/ferrowpoker/user.conf" <<EOF
; ferrowpoker config 1
["SOFTWARE\\\\FerrowPoker"]
"Username"="$demo_name"
; end
EOF
export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data XDG_DOCUMENTS_DIR=$run/documents BROWSER=true

start_virtual_screen "$run"
"$run/client/client" -s "127.0.0.1:$game_port" -l "127.0.0.1:$list_port" >"$run/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")

await_window() {
  local w
  for _ in $(seq $(($1 * 10))); do
    w=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
login=$(await_window 60 '^Login$') || { echo "soak: no log-in dialog" >&2; exit 1; }
# What's new opens on the first connection; typed into, it would take the log-in's keys.
await_window 30 "^What's new at FerrowPoker\$" >/dev/null || true
xdotool windowraise "$login" windowfocus --sync "$login"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$demo_name"
xdotool key Tab
xdotool type --delay 20 "$demo_password"
xdotool key Tab Tab space
for _ in $(seq 300); do
  grep -q "log-in: $demo_name" "$run/room.log" && break
  sleep 0.1
done
grep -q "log-in: $demo_name" "$run/room.log" || { echo "soak: the client did not log in" >&2; exit 1; }
for _ in $(seq 600); do
  [ "$(idle_tables "$client_pid")" -ge 4 ] && break
  sleep 0.1
done
echo "soak: logged in; $(idle_tables "$client_pid") tables open; $minutes minutes" \
  "$([ "$restart_every" -gt 0 ] && echo "(room restarted every $restart_every min)")"

# The client's own CPU time in ms (all its threads, those that ended too).
cpu_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' /proc/"$client_pid"/stat
}
hands() {
  grep -c ' hand [^ ]* end$' "$run/room.log" || true
}
sample() {
  local minute=$1 cpu hands_now files threads tables per_hand
  cpu=$(cpu_ms)
  hands_now=$(hands)
  files=$(find /proc/"$client_pid"/fd -mindepth 1 -maxdepth 1 | wc -l)
  threads=$(find /proc/"$client_pid"/task -mindepth 1 -maxdepth 1 | wc -l)
  tables=$(idle_tables "$client_pid")
  per_hand=-
  [ "$hands_now" -gt "$last_hands" ] && per_hand=$(((cpu - last_cpu) / (hands_now - last_hands)))
  printf 'minute %d: PSS %d MB, open files %d, threads %d, tables %d, hands %d (+%d), CPU %d ms (+%d), per hand %s ms\n' \
    "$minute" "$(idle_pss "$client_pid")" "$files" "$threads" "$tables" "$hands_now" $((hands_now - last_hands)) \
    "$cpu" $((cpu - last_cpu)) "$per_hand" | tee -a "$run/soak.txt"
  last_cpu=$cpu
  last_hands=$hands_now
}

: >"$run/soak.txt"
last_cpu=$(cpu_ms)
last_hands=$(hands)
start=$(date +%s)
for minute in $(seq "$minutes"); do
  while [ $(($(date +%s) - start)) -lt $((minute * 60)) ]; do
    kill -0 "$client_pid" 2>/dev/null || { echo "soak: the client ended at minute $minute" >&2; exit 1; }
    sleep 1
  done
  sample "$minute"
  if [ "$restart_every" -gt 0 ] && [ $((minute % restart_every)) -eq 0 ] && [ "$minute" -lt "$minutes" ]; then
    kill -9 "$room_pid" 2>/dev/null || true
    wait "$room_pid" 2>/dev/null || true
    echo "--- room restarted at minute $minute" >>"$run/room.log"
    start_room --game-port "$game_port" --list-port "$list_port"
  fi
done

first=$(sed -n 1p "$run/soak.txt")
last=$(tail -1 "$run/soak.txt")
echo "soak: first: $first"
echo "soak: last:  $last"
echo "soak: samples in $run/soak.txt"
