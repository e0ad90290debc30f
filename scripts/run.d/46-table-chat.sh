# The demo table's chat and a note: run.sh wrote a note about a player seated there, whose
# seat shows the note marker beside its plate. At a flop where one of the room's computer
# players speaks, the table and its docked side panel (dealer lines and that chat line) are
# shot as table-note.png; on a small screen (FP_SCREEN) the chat window carries the same
# conversation: chat-window.png. Penny's chat, ignored from her seat's menu, stays out of the
# panel while her next line is said: table-chat-ignored.png. When an earlier scene closed the demo table, the demo logs
# out and in again so that the room opens it once more, and the table is closed at the end.
tc_close=(50 38) # the table's Close button
tc_penny=(577 465) # the plate of Penny's seat, one of the room's computer players there

# The demo table's window, not its side panel.
tc_table() { table_window "Local Hold'em"; }

tc_reopened=
tc_window=$(tc_table)
if [ -z "$tc_window" ] && [ -n "$lobby_window" ]; then
  if log_in_again; then
    for _ in $(seq 300); do
      tc_window=$(tc_table)
      [ -n "$tc_window" ] && break
      sleep 0.1
    done
    tc_reopened=1
  fi
fi

if [ -z "$tc_window" ]; then
  echo "run: table-chat: the demo table is not open; no table-note shot"
else
  # The next line a computer player says at the demo table's flop.
  tc_from=$(wc -l <"$run/room.log")
  for _ in $(seq 900); do
    tail -n +"$((tc_from + 1))" "$run/room.log" | grep -q "chat .*@10001: " && break
    sleep 0.1
  done
  if ! tail -n +"$((tc_from + 1))" "$run/room.log" | grep -q "chat .*@10001: "; then
    echo "run: table-chat: nobody spoke at the demo table"
  fi
  sleep 1 # the board's flight and the line in the panel
  table_forward "$tc_window"
  sleep 0.3
  shot table-note
  if [ -n "${FP_SCREEN:-}" ] && [ "${FP_SCREEN%x*}" -le 800 ]; then
    shot chat-window
  fi
  # Penny's chat ignored from her seat's menu (its last entry): her next line at this table
  # stays out of the panel; then her chat is allowed again from the same menu.
  tc_from=$(wc -l <"$run/room.log")
  xdotool mousemove --window "$tc_window" "${tc_penny[@]}" click 3
  sleep 0.5
  xdotool key Up Return
  for _ in $(seq 1200); do
    tail -n +"$((tc_from + 1))" "$run/room.log" | grep -q "chat Penny@10001: " && break
    sleep 0.1
  done
  if tail -n +"$((tc_from + 1))" "$run/room.log" | grep -q "chat Penny@10001: "; then
    sleep 1
    table_forward "$tc_window"
    sleep 0.3
    shot table-chat-ignored
  else
    echo "run: table-chat: Penny said nothing at the demo table; no table-chat-ignored shot"
  fi
  xdotool mousemove --window "$tc_window" "${tc_penny[@]}" click 3
  sleep 0.5
  xdotool key Up Return
  if [ -n "$tc_reopened" ]; then
    # Seated, the window asks first; "Yes" (Return) leaves.
    xdotool mousemove --window "$tc_window" "${tc_close[@]}" click 1
    answer_leave
    sleep 1
  fi
fi
