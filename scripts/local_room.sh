# shellcheck shell=bash
# Pieces of a local room run, sourced by run.sh and startup.sh: the servers' ports, the
# deployment's hosts beside the client, and the virtual screen. Each caller keeps a `pids`
# array of what it started, to stop at its end.

# Waits up to 20 s for a line "<word> <value>" in the file; prints the value. Without it, says
# that the server named did not start and shows the log given.
read_ports() {
  local file=$1 word=$2 what=$3 log=$4 line
  for _ in $(seq 200); do
    line=$(grep -m1 "^$word " "$file" 2>/dev/null || true)
    if [ -n "$line" ]; then
      echo "${line#"$word "}"
      return 0
    fi
    sleep 0.1
  done
  echo "the $what did not start; its log:" >&2
  cat "$log" >&2 || true
  return 1
}

# Lays the client out in <work>/client as a deployment has it: the program and its skin, the
# keys, a digest that matches the one served under <work>/ftp, and a status page under
# <work>/www that posts no notice.
lay_out_deployment() {
  local build=$1 work=$2 digest
  mkdir -p "$work"/{client,ftp/upgrade/skin-zkt,www}
  cp -a "$build/bin/." "$work/client/"
  "$build/server/room/app/room" --make-certs "$work/certs" >/dev/null
  cp "$work/certs/ca.pem" "$work/certs/key.pem" "$work/client/"
  # The digest is compared byte for byte: 32 characters, no line end.
  digest=$(md5sum "$work/client/client" | cut -c1-32)
  printf '%s' "$digest" >"$work/client/upgrinfo.txt.md5"
  printf '%s' "$digest" >"$work/ftp/upgrade/skin-zkt/upgrinfo.txt.md5"
  # A page that does not start with "|" posts no notice.
  printf 'OK\n' >"$work/www/networkstatus.txt"
}

# The deployment's hosts (machine hive beside the program), all on this machine; each further
# argument is one more line of the key.
write_machine_conf() {
  local file=$1 http_port=$2 ftp_port=$3 game_port=$4 list_port=$5
  shift 5
  {
    cat <<CONF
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
CONF
    [ $# -gt 0 ] && printf '%s\n' "$@"
    echo "; end"
  } >"$file"
}

# Starts a virtual screen (its log and display number in the folder given) and points DISPLAY
# at it; the programs then draw there, whatever platform the caller's shell picked for tests.
start_virtual_screen() {
  local folder=$1 display=
  exec 4>"$folder/xvfb.display"
  Xvfb -displayfd 4 -screen 0 1280x800x24 -nolisten tcp >"$folder/xvfb.log" 2>&1 &
  pids+=($!)
  exec 4>&-
  for _ in $(seq 100); do
    display=$(cat "$folder/xvfb.display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "the virtual screen did not start" >&2
    return 1
  fi
  export DISPLAY=:$display
  unset QT_QPA_PLATFORM
}
