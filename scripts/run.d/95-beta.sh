# The beta channel, after every other scene: the client is closed, the machine hive gains the
# beta key (its FTP server is the run's own, whose digest matches), and the client starts
# again on the beta channel. The lobby's caption ends in " - BETA VERSION" and Help, About
# shows the beta form (lobby-beta-about.png). The beta client's lobby stays up for run.sh to
# close.
beta_help_title=(403 8) # the lobby's "Help" menu title

beta_quit() {
  local exiting box
  close_window "$lobby_window"
  exiting=$(find_window Exiting || true)
  [ -n "$exiting" ] && { xdotool windowfocus --sync "$exiting" key Return 2>/dev/null || true; }
  # A table still seated asks before it leaves: "Yes" to each.
  for _ in $(seq 150); do
    kill -0 "$client_pid" 2>/dev/null || return 0
    for box in $(xdotool search --onlyvisible --name '^FerrowPoker$' 2>/dev/null || true); do
      xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    done
    sleep 0.1
  done
  ! kill -0 "$client_pid" 2>/dev/null
}

if ! beta_quit; then
  echo "run: beta: the client did not end; no beta shots" >&2
else
  /usr/bin/python3 - "$run/client/machine.conf" "127.0.0.1:$ftp_port" <<'EOF'
import sys
path, server = sys.argv[1], sys.argv[2]
lines = open(path).read().splitlines()
end = lines.index("; end")
lines[end:end] = ['["SOFTWARE\\\\QuenbyZevozoPokerBeta"]', '"FtpServer"="%s"' % server]
open(path, "w").write("\n".join(lines) + "\n")
EOF
  "${client[@]}" >"$run/client-beta.log" 2>&1 &
  client_pid=$!
  pids+=("$client_pid")
  beta_lobby=$(find_window "FerrowPoker Lobby - BETA VERSION" || true)
  if [ -z "$beta_lobby" ]; then
    echo "run: beta: no lobby marked as the beta version; see $run/client-beta.log" >&2
  else
    # The log-in dialog (and what's new, if it comes) are not wanted here.
    beta_login=$(find_window Login || true)
    [ -n "$beta_login" ] && close_window "$beta_login"
    beta_news=$(await_window 3 "^What's new at FerrowPoker\$" || true)
    [ -n "$beta_news" ] && close_window "$beta_news"
    sleep 0.5
    xdotool windowraise "$beta_lobby" windowfocus --sync "$beta_lobby" 2>/dev/null || true
    xdotool mousemove --window "$beta_lobby" "${beta_help_title[@]}" click 1
    sleep 0.5
    # The drop-down holds the keyboard: its last entry is the About box.
    xdotool key Up Return
    beta_about=$(find_window "About FerrowPoker" || true)
    if [ -n "$beta_about" ]; then
      sleep 0.5
      shot lobby-beta-about
      close_window "$beta_about"
      sleep 0.5
    else
      echo "run: beta: no About box" >&2
    fi
  fi
fi
