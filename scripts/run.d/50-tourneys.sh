# Tourneys and waiting lists: a running single-table tourney's players, a multi-table
# tourney's information window and its payout, the registration question, the waiting-list
# window and, after joining a table's list, the seat the room offers, answered No.

# Lobby click points (the lobby window's owner moves them when its window changes).
lobby_tourneys_x=672 lobby_tourneys_y=197   # "Tourney Info"
lobby_waiting_x=672 lobby_waiting_y=235     # "Waiting List"
lobby_ring_row_x=560 lobby_ring_row_y=318   # the second Hold'em table of the ring list
# Points of the tourneys window and the information window.
stt_running_x=120 stt_running_y=0           # set below from the list's rows
stt_first_row_y=66 stt_row_height=17
mtt_first_row_y=314
info_payout_x=210 info_payout_y=70
info_register_x=70 info_register_y=18
info_table_x=80 info_table_y=139            # the first row of its tables

tourney_scene() {
  xdotool windowraise "$lobby_window"
  xdotool mousemove --window "$lobby_window" $lobby_tourneys_x $lobby_tourneys_y click 1
  local lists
  lists=$(find_window Tourneys)
  if [ -z "$lists" ]; then
    echo "run: no tourneys window; see $run/client.log" >&2
    return
  fi
  sleep 1
  # Open tourneys sort first, then the cancelled one, then the running ones: the seventh row
  # is a full table that has lost three players.
  stt_running_y=$((stt_first_row_y + 6 * stt_row_height))
  xdotool mousemove --window "$lists" $stt_running_x $stt_running_y click 1
  sleep 1
  shot stt-details
  grep -q "answered: tourney details" "$run/room.log" || echo "run: the room sent no tourney details" >&2

  # A registering multi-table tourney, double-clicked: its information window fills.
  xdotool mousemove --window "$lists" 120 $mtt_first_row_y click 1
  sleep 0.3
  xdotool mousemove --window "$lists" 120 $mtt_first_row_y click --repeat 2 --delay 80 1
  local info
  info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Multi-Table Tourney: ' 2>/dev/null | head -1)
  if [ -z "$info" ]; then
    echo "run: no tourney information window; see $run/client.log" >&2
    close_window "$lists"
    return
  fi
  sleep 1
  xdotool mousemove --window "$info" $info_table_x $info_table_y click 1
  sleep 0.3
  shot tourney-info
  xdotool mousemove --window "$info" $info_payout_x $info_payout_y click 1
  sleep 0.5
  shot tourney-payout
  xdotool mousemove --window "$info" $info_register_x $info_register_y click 1
  local question
  question=$(find_window "Tourney registration")
  if [ -n "$question" ]; then
    sleep 0.5
    shot register-question
    close_window "$question" # No
    sleep 0.5
  else
    echo "run: no registration question" >&2
  fi
  close_window "$info"
  close_window "$lists"
  sleep 0.5
}

waiting_scene() {
  # A Hold'em table chosen in the lobby, then the waiting lists with it preselected.
  xdotool windowraise "$lobby_window"
  xdotool mousemove --window "$lobby_window" $lobby_ring_row_x $lobby_ring_row_y click 1
  sleep 0.3
  xdotool mousemove --window "$lobby_window" $lobby_waiting_x $lobby_waiting_y click 1
  local waiting
  waiting=$(find_window "Waiting list")
  if [ -z "$waiting" ]; then
    echo "run: no waiting-list window; see $run/client.log" >&2
    return
  fi
  sleep 0.5
  xdotool mousemove --window "$waiting" 40 25 click 1 # this table
  xdotool mousemove --window "$waiting" 68 208 click 1 # Add me
  sleep 1
  shot waiting-lists
  xdotool mousemove --window "$waiting" 180 414 click 1 # Cancel
  local offer
  offer=$(find_window "Seat available")
  if [ -z "$offer" ]; then
    echo "run: no seat offer; see $run/room.log" >&2
    return
  fi
  sleep 1.5
  shot seat-offer
  xdotool mousemove --window "$offer" 144 95 click 1 # No
  sleep 0.5
  grep -q "declines the seat" "$run/room.log" || echo "run: the seat offer's No reached no room" >&2
}

tourney_scene
waiting_scene
