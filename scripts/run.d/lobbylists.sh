# The lobby's tourney lists: the Holdem single-table and multi-table tourneys, each with its
# game tree, then back to the ring tables.
lobbylists_stt_button=(569 270) # "Sit & Go" above the lists
lobbylists_mtt_button=(687 270) # "Tourneys"
lobbylists_ring_button=(451 270) # "Ring Games"

if [ -z "$lobby_window" ]; then
  echo "run: lobbylists: no lobby window; no tourney list shots"
else
  lobbylists_click() {
    xdotool windowraise "$lobby_window" 2>/dev/null || true
    xdotool mousemove --window "$lobby_window" "$1" "$2" click 1
    sleep 0.5
  }
  lobbylists_click "${lobbylists_stt_button[@]}"
  shot lobby-stt
  lobbylists_click "${lobbylists_mtt_button[@]}"
  shot lobby-mtt
  lobbylists_click "${lobbylists_ring_button[@]}"
fi
