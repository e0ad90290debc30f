# Chat: the lobby's chat tab with the house players and our own line masked by the word
# filter, the ignore list taking Bert out of it, and a conversation with the manager. The chat
# window's shot is the table chat scene's, while the demo table is open.
chat_tab=(211 129) # the lobby's Chat tab
chat_tables_tab=(293 129) # its Tables tab
chat_input=(467 523) # the chat page's input line
chat_ignore_option=3 # "Player Ignore List" in the lobby's options
chat_manager_tab=(709 129) # the lobby's Support tab: "Contacting host ?", then the manager chat
chat_ignore_name=(100 285) # the ignore list's name field
chat_ignore_button=(244 285) # its "Ignore Chat"
chat_manager_input=(90 297) # the manager chat's input line
chat_manager_close=(242 296) # its Close

chat_click() {
  xdotool windowraise "$1" 2>/dev/null || true
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

if [ -z "$lobby_window" ]; then
  echo "run: chat: no lobby window; no chat shots"
else
  chat_click "$lobby_window" "${chat_tab[@]}"
  # The house players speak every few seconds once we listen.
  for _ in $(seq 150); do
    [ "$(grep -c "lobby chat subscribed" "$run/room.log")" -ge 1 ] && break
    sleep 0.1
  done
  chat_click "$lobby_window" "${chat_input[@]}"
  xdotool type --delay 20 "what the shit was that river"
  xdotool key Return
  for _ in $(seq 30); do
    grep -q "lobby chat from $demo_name:" "$run/room.log" && break
    sleep 0.1
  done
  if ! grep -q "lobby chat from $demo_name:" "$run/room.log"; then
    echo "run: chat: the lobby's chat tab shows no chat page yet; no lobby-chat shot"
  else
    sleep 12
    shot lobby-chat
    if ! grep -q "lobby chat from $demo_name: what the \*\*\*\*\* was that river" "$run/room.log"; then
      echo "run: chat: our line did not reach the room masked" >&2
    fi
  fi

  lobby_option "$chat_ignore_option"
  ignore=$(find_window "Ignore List")
  if [ -z "$ignore" ]; then
    echo "run: chat: no ignore list window"
  else
    chat_click "$ignore" "${chat_ignore_name[@]}"
    xdotool type --delay 20 "Bert"
    chat_click "$ignore" "${chat_ignore_button[@]}"
    shot ignore-list
    close_window "$ignore"
    sleep 0.5
    # Lines said before are kept; Bert's later ones never show.
    if grep -q "lobby chat from $demo_name:" "$run/room.log"; then
      sleep 12
      shot lobby-chat-ignored
    fi
  fi

  chat_click "$lobby_window" "${chat_manager_tab[@]}"
  chat_host=$(find_window "Manager Chat" || true)
  if [ -n "$chat_host" ]; then
    xdotool windowfocus --sync "$chat_host" key Return 2>/dev/null || true # OK
    for _ in $(seq 30); do
      xdotool search --onlyvisible --name '^Manager Chat$' >/dev/null 2>&1 || break
      sleep 0.1
    done
  fi
  manager=$(find_window "Manager chat")
  if [ -z "$manager" ]; then
    echo "run: chat: no manager chat window"
  else
    sleep 0.5
    chat_click "$manager" "${chat_manager_input[@]}"
    xdotool type --delay 20 "Where can I see my hand history?"
    xdotool key Return
    sleep 1.5
    shot manager-chat
    chat_click "$manager" "${chat_manager_close[@]}"
  fi
  chat_click "$lobby_window" "${chat_tables_tab[@]}" # the lists again
fi
