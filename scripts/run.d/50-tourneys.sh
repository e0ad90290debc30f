# Tourneys and waiting lists: a running single-table tourney's players, a multi-table
# tourney's information window and its payout, the registration question, the waiting-list
# window and, after joining a table's list, the seat the room offers, answered No; then the
# Waiting List menu's window with the lists the player is on.

# Lobby click points (the lobby window's owner moves them when its window changes).
lobby_tables_tab_x=293 lobby_tables_tab_y=129 # the Tables tab
lobby_ring_pane_x=96 lobby_ring_pane_y=204    # its panes' buttons: ring games,
lobby_stt_pane_x=208 lobby_stt_pane_y=204     # single-table tourneys,
lobby_mtt_pane_x=320 lobby_mtt_pane_y=204     # multi-table tourneys
lobby_waiting_x=669 lobby_waiting_y=530       # its "Join Waiting List"
lobby_ring_row_x=260 lobby_ring_row_y=316     # the second Hold'em table of the ring list
# Points of the lists and the information window.
stt_running_x=260 stt_running_y=0             # set below from the list's rows
stt_first_row_y=299 stt_row_height=17
mtt_first_row_y=299
info_payout_x=210 info_payout_y=70
info_register_x=70 info_register_y=18
info_table_x=80 info_table_y=139            # the first row of its tables

tourney_lobby_click() {
  xdotool windowraise "$lobby_window"
  xdotool mousemove --window "$lobby_window" "$1" "$2" click 1
  sleep 0.5
}

tourney_scene() {
  local lists=$lobby_window
  tourney_lobby_click $lobby_tables_tab_x $lobby_tables_tab_y
  tourney_lobby_click $lobby_stt_pane_x $lobby_stt_pane_y
  sleep 1
  # Open tourneys sort first, then the cancelled one, then the running ones: the seventh row
  # is a full table that has lost three players.
  stt_running_y=$((stt_first_row_y + 6 * stt_row_height))
  xdotool mousemove --window "$lists" $stt_running_x $stt_running_y click 1
  sleep 1.5
  if grep -q "answered: tourney details" "$run/room.log"; then
    shot stt-details
  else
    echo "run: tourneys: the tables page asks for no tourney details yet; no stt-details shot"
  fi

  # A registering multi-table tourney, double-clicked: its information window fills.
  tourney_lobby_click $lobby_mtt_pane_x $lobby_mtt_pane_y
  xdotool mousemove --window "$lists" $stt_running_x $mtt_first_row_y click 1
  sleep 0.3
  xdotool mousemove --window "$lists" $stt_running_x $mtt_first_row_y click --repeat 2 --delay 80 1
  local info
  info=$(await_window 10 '^Multi-Table Tourney: ' || true)
  if [ -z "$info" ]; then
    echo "run: tourneys: the tables page opens no tourney information yet; no tourney-info," \
      "tourney-payout or register-question shots"
    tourney_lobby_click $lobby_ring_pane_x $lobby_ring_pane_y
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
  sleep 0.5
  tourney_lobby_click $lobby_ring_pane_x $lobby_ring_pane_y
}

waiting_scene() {
  # A Hold'em table chosen in the lobby, then the waiting lists with it preselected.
  tourney_lobby_click $lobby_tables_tab_x $lobby_tables_tab_y
  tourney_lobby_click $lobby_ring_pane_x $lobby_ring_pane_y
  tourney_lobby_click $lobby_ring_row_x $lobby_ring_row_y
  xdotool mousemove --window "$lobby_window" $lobby_waiting_x $lobby_waiting_y click 1
  local waiting
  waiting=$(await_window 5 '^Waiting list$' || true)
  if [ -z "$waiting" ]; then
    echo "run: tourneys: the lobby opens no waiting-list window yet; no waiting-lists or seat-offer shots"
    return
  fi
  sleep 0.5
  xdotool mousemove --window "$waiting" 40 25 click 1 # this table
  xdotool mousemove --window "$waiting" 68 208 click 1 # Add me
  sleep 1
  xdotool mousemove --window "$waiting" 180 414 click 1 # Cancel
  local offer
  offer=$(find_window "Seat available" || true)
  if [ -n "$offer" ]; then
    sleep 1.5
    shot seat-offer
    xdotool mousemove --window "$offer" 144 95 click 1 # No
    sleep 0.5
    grep -q "declines the seat" "$run/room.log" || echo "run: the seat offer's No reached no room" >&2
  else
    echo "run: no seat offer; see $run/room.log" >&2
  fi

  # The Waiting List menu: every game, with the lists the player is on below.
  lobby_menu $lobby_menu_waiting_x 0 # "Join or see waiting lists"
  waiting=$(await_window 5 '^Waiting list$' || true)
  if [ -n "$waiting" ]; then
    sleep 1
    shot waiting-lists
    xdotool mousemove --window "$waiting" 180 414 click 1 # Cancel
    sleep 0.5
  else
    echo "run: no waiting-list window from the Waiting List menu" >&2
  fi
}

tourney_scene
waiting_scene
