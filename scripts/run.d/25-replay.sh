# A replay of the demo table: the room recorded the hands the demo player was shown (--record
# writes a ".replay" file beside each record). The file is opened as a double-click would,
# with xdg-open in the run's XDG folders, while the client runs: the desktop starts a second
# client, which hands the path to this one. Then "Next Hand", the table's options menu, and a
# truncated copy that the client refuses with its box.
replay_next_hand=(642 538) # "Next Hand", right of the replay controls
replay_menu=(715 38) # the table's menu button, top right
replay_wait=100 # tenths of a second for each window

replay_find() {
  for _ in $(seq "$replay_wait"); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
  return 1
}
# As a file manager opens a file; without xdg-open, as its desktop entry would.
replay_open() {
  if command -v xdg-open >/dev/null; then
    xdg-open "$1" >>"$run/client.log" 2>&1 &
  else
    "$run/client/client" -replay "$1" >>"$run/client.log" 2>&1 &
  fi
}

replay_file=$(ls -t "$run"/record/*.replay 2>/dev/null | head -1 || true)
if [ -z "$replay_file" ]; then
  echo "run: replay: the room recorded no hand; no replay shots"
else
  replay_open "$replay_file"
  replay_window=$(replay_find "^Local Hold'em - " || true)
  if [ -z "$replay_window" ]; then
    echo "run: replay: no replay window for $replay_file; see $run/client.log"
  else
    xdotool windowraise "$replay_window" 2>/dev/null || true
    sleep 1.5
    xdotool mousemove --window "$replay_window" "${replay_next_hand[@]}" click 1
    sleep 1.5
    if timeout 20 import -window "$replay_window" "$run/replay.png"; then
      echo "run: wrote $run/replay.png"
    fi
    xdotool mousemove --window "$replay_window" "${replay_menu[@]}" click 1
    sleep 1
    shot table-menu
    xdotool key Escape 2>/dev/null || true
    sleep 0.5
    close_window "$replay_window"
    sleep 0.5
  fi
  # A damaged copy: the header promises more than the file holds.
  replay_damaged=$run/record/damaged.replay
  head -c 64 "$replay_file" >"$replay_damaged"
  replay_open "$replay_damaged"
  replay_box=$(replay_find "^Replay Error\$" || true)
  if [ -z "$replay_box" ]; then
    echo "run: replay: the damaged file showed no box; see $run/client.log"
  else
    sleep 0.5
    shot replay-error
    close_window "$replay_box"
    sleep 0.5
  fi
fi
