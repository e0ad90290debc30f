# A replay of the demo table: the room recorded the hands the demo player was shown (--record
# writes a ".replay" file beside each record). The file is opened as a double-click would,
# while the client runs: a second client hands the path to this one. Then "Next Hand", the
# table's options menu, and a truncated copy that the client refuses with its box.
replay_next_hand=(642 526) # "Next Hand", the last of the replay buttons
replay_next_frame=(384 526) # "Next Frame"
replay_menu=(649 566) # the table's "Menu" button, bottom right
replay_wait=100 # tenths of a second for each window

# A visible window whose title matches and whose id is not among the ones given.
replay_find() {
  local pattern=$1 w
  shift
  for _ in $(seq "$replay_wait"); do
    for w in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
      [[ " $* " == *" $w "* ]] || {
        echo "$w"
        return 0
      }
    done
    sleep 0.1
  done
  return 1
}
# As the desktop entry starts it for a double-click: a second client, which hands the path to
# the running one. xdg-open is not used: without a running desktop it sniffs the content and
# ignores the user's glob, so it would not pick the client.
replay_open() {
  "$run/client/client" -replay "$1" -prgdir "$run/client" >>"$run/client.log" 2>&1 &
}
# The hand count in a replay file's header (its third big-endian word).
replay_hands() {
  od -An -tu1 -j8 -N4 "$1" 2>/dev/null | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'
}

# The demo table's file is rewritten after each of its hands; two make "Next Hand" go somewhere.
replay_file=$(ls "$run"/record/10001-*.replay 2>/dev/null | head -1 || true)
for _ in $(seq 600); do
  [ -n "$replay_file" ] && [ "$(replay_hands "$replay_file")" -ge 2 ] 2>/dev/null && break
  sleep 0.1
  replay_file=$(ls "$run"/record/10001-*.replay 2>/dev/null | head -1 || true)
done
if [ -z "$replay_file" ]; then
  echo "run: replay: the room recorded no hand; no replay shots"
else
  echo "run: replay: $replay_file holds $(replay_hands "$replay_file") hands"
  # The live demo table has the same title: the replay window is the new one.
  replay_live=$(xdotool search --name "^Local Hold'em - " 2>/dev/null | tr '\n' ' ' || true)
  replay_open "$replay_file"
  replay_window=$(replay_find "^Local Hold'em - " $replay_live || true)
  if [ -z "$replay_window" ]; then
    echo "run: replay: no replay window for $replay_file; see $run/client.log"
  else
    xdotool windowmove "$replay_window" 0 0 windowraise "$replay_window" 2>/dev/null || true
    sleep 1.5
    xdotool mousemove --window "$replay_window" "${replay_next_hand[@]}" click 1
    sleep 1
    # On to the deal and the first bets.
    xdotool mousemove --window "$replay_window" "${replay_next_frame[@]}" click --repeat 12 --delay 150 1
    sleep 2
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
    # Its OK: the box is modal in the running client.
    xdotool windowfocus --sync "$replay_box" key Return 2>/dev/null || true
    sleep 0.5
    xdotool search --onlyvisible --name "^Replay Error\$" >/dev/null 2>&1 && close_window "$replay_box"
    sleep 0.5
  fi
fi
