# A hand in course at the demo table, with its side panel: the demo player logs out and in
# again, so that the room opens the demo table for him once more and seats him; at the room's
# log of a flop the table and the panel beside it are shot as table-hand.png. After that hand
# the player's hand-history page must hold it. The table is then closed with its Close button.
table_hand_options_x=28 # the lobby's "Lobby" menu
table_hand_options_y=8
table_hand_entry_x=68 # the drop-down's Log Out entry, by its row's middle
table_hand_logout_y=29
table_hand_login_x=381 # the lobby's "Click here to Login"
table_hand_login_y=79
table_hand_close_x=50 # the table's Close button
table_hand_close_y=38

table_hand_shot_done=
xdotool windowraise "$lobby_window" windowfocus --sync "$lobby_window"
xdotool mousemove --window "$lobby_window" $table_hand_options_x $table_hand_options_y click 1
sleep 0.5
xdotool mousemove --window "$lobby_window" $table_hand_entry_x $table_hand_logout_y click 1
table_hand_confirm=$(find_window "Confirm Logout" || true)
if [ -z "$table_hand_confirm" ]; then
  echo "run: table-hand: no log-out question; no table-hand shot"
else
  xdotool windowfocus --sync "$table_hand_confirm" key Return
  sleep 1
  if xdotool search --onlyvisible --name '^Confirm Logout$' >/dev/null 2>&1; then
    close_window "$table_hand_confirm"
  fi
  table_hand_logins=$(grep -c "log-in: $demo_name" "$run/room.log")
  table_hand_lines=$(wc -l <"$run/room.log")
  xdotool windowraise "$lobby_window"
  xdotool mousemove --window "$lobby_window" $table_hand_login_x $table_hand_login_y click 1
  table_hand_login=$(find_window Login || true)
  if [ -n "$table_hand_login" ]; then
    xdotool windowfocus --sync "$table_hand_login"
    xdotool mousemove --window "$table_hand_login" 250 154 click 1 # the password; the name is kept
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$demo_password"
    xdotool mousemove --window "$table_hand_login" 240 218 click 1 # the Login button
    for _ in $(seq 100); do
      [ "$(grep -c "log-in: $demo_name" "$run/room.log")" -gt "$table_hand_logins" ] && break
      sleep 0.1
    done
  fi
  for _ in $(seq 300); do
    table_hand_table=$(table_window "Local Hold'em")
    [ -n "$table_hand_table" ] && break
    sleep 0.1
  done
  if [ -z "$table_hand_table" ]; then
    echo "run: table-hand: the demo table did not open again; no table-hand shot"
  else
    # The next flop dealt at the demo table after the log-in.
    for _ in $(seq 600); do
      tail -n +"$((table_hand_lines + 1))" "$run/room.log" | grep -q "^.*table 10001 hand .* flop" && break
      sleep 0.1
    done
    sleep 1.5 # the board's flight and the bets that follow
    table_forward "$table_hand_table"
    sleep 0.3
    shot table-hand
    table_hand_shot_done=1
    # The hand in course ends; the page then holds it with its seat lines.
    for _ in $(seq 300); do
      tail -n +"$((table_hand_lines + 1))" "$run/room.log" | grep -q "table 10001 hand .* end" && break
      sleep 0.1
    done
    sleep 1
    table_hand_page=$run/data/ferrowpoker/$demo_name/CurrentHandHistory.html
    if grep -q "Hand Start." "$table_hand_page" 2>/dev/null && grep -q "Seat " "$table_hand_page"; then
      echo "run: table-hand: $table_hand_page holds the hand and its seats"
    else
      echo "run: table-hand: $table_hand_page holds no hand with seat lines" >&2
    fi
    table_hand_table=$(table_window "Local Hold'em")
    if [ -n "$table_hand_table" ]; then
      # Seated, the window asks first; "Yes" (Return) leaves.
      xdotool mousemove --window "$table_hand_table" $table_hand_close_x $table_hand_close_y click 1
      answer_leave
    fi
    for _ in $(seq 50); do
      [ "$(grep -c "leave $demo_name@" "$run/room.log")" -ge 2 ] && break
      sleep 0.1
    done
  fi
fi
[ -n "$table_hand_shot_done" ] || echo "run: table-hand: no shot taken"
