# The lobby window's pages: the welcome page, the tables page with a ring table chosen and its
# players, the tourney panes, play money, a stakes node with "Hide Empty Zevozo", the profile
# page, the avatar picker and the manager tab's question; then the client's CPU time over idle
# seconds on the tables page.
lobby_scene_tab_y=129 # the tabs: Welcome, Chat, Tables, Cashier, Profile, Buddies, Avatars, Support
lobby_scene_welcome_x=128
lobby_scene_tables_x=293
lobby_scene_profile_x=459
lobby_scene_avatars_x=625
lobby_scene_manager_x=709
lobby_scene_pane_y=204 # the tables page's pane buttons
lobby_scene_ring_x=96
lobby_scene_stt_x=208
lobby_scene_mtt_x=320
lobby_scene_play_x=431
lobby_scene_row=(260 316) # the ring list's second row
lobby_scene_stakes_node=(100 286) # Holdem, NL, its third stakes
lobby_scene_game_node=(90 232) # Holdem
lobby_scene_hide_empty=(325 254) # "Hide Empty Zevozo"
lobby_scene_idle_seconds=30

lobby_scene_click() {
  xdotool windowraise "$lobby_window" 2>/dev/null || true
  xdotool mousemove --window "$lobby_window" "$1" "$2" click 1
  sleep "${3:-0.7}"
}
# The client's CPU time so far, in clock ticks.
lobby_scene_ticks() {
  awk '{ print $14 + $15 }' "/proc/$client_pid/stat" 2>/dev/null || echo 0
}
# Each thread of the client: its id, name and CPU time so far in clock ticks, a line each.
lobby_scene_thread_ticks() {
  local task
  for task in /proc/"$client_pid"/task/*; do
    echo "${task##*/} $(tr ' ' _ <"$task/comm" 2>/dev/null) $(awk '{ print $14 + $15 }' "$task/stat" 2>/dev/null)"
  done
}

if [ -z "$lobby_window" ]; then
  echo "run: lobby: no lobby window; no lobby shots"
else
  lobby_scene_click $lobby_scene_welcome_x $lobby_scene_tab_y 1.5
  shot lobby-welcome

  lobby_scene_click $lobby_scene_tables_x $lobby_scene_tab_y
  lobby_scene_click $lobby_scene_ring_x $lobby_scene_pane_y
  lobby_scene_click "${lobby_scene_row[@]}" 2 # the row's players come from the list server
  shot lobby-tables
  lobby_scene_click $lobby_scene_stt_x $lobby_scene_pane_y 1
  shot lobby-stt
  lobby_scene_click $lobby_scene_mtt_x $lobby_scene_pane_y 1
  shot lobby-mtt
  lobby_scene_click $lobby_scene_play_x $lobby_scene_pane_y 1
  shot lobby-playmoney

  lobby_scene_click $lobby_scene_ring_x $lobby_scene_pane_y
  lobby_scene_click "${lobby_scene_stakes_node[@]}"
  lobby_scene_click "${lobby_scene_hide_empty[@]}" 1
  shot lobby-filtered
  lobby_scene_click "${lobby_scene_hide_empty[@]}"
  lobby_scene_click "${lobby_scene_game_node[@]}"

  lobby_scene_click $lobby_scene_profile_x $lobby_scene_tab_y 1.5 # filled from the room
  shot lobby-profile

  lobby_scene_click $lobby_scene_avatars_x $lobby_scene_tab_y 1
  shot lobby-avatars

  lobby_scene_click $lobby_scene_manager_x $lobby_scene_tab_y 0.3
  lobby_scene_box=$(await_window 5 '^Manager Chat$' || true)
  if [ -n "$lobby_scene_box" ]; then
    sleep 0.5
    shot lobby-manager
    close_window "$lobby_scene_box" # Cancel
    sleep 0.5
  else
    echo "run: lobby: the Support tab asked nothing; no lobby-manager shot" >&2
  fi

  # Idle on the tables page: the lists' polls, the clock and the news strip only.
  lobby_scene_click $lobby_scene_tables_x $lobby_scene_tab_y
  lobby_scene_from=$(lobby_scene_ticks)
  lobby_scene_threads=$(lobby_scene_thread_ticks)
  sleep "$lobby_scene_idle_seconds"
  lobby_scene_used=$(($(lobby_scene_ticks) - lobby_scene_from))
  echo "run: lobby: the client used $(awk -v t="$lobby_scene_used" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", t / hz }') s of CPU time over $lobby_scene_idle_seconds idle seconds" \
    "on the tables page"
  # Which threads woke: the busiest ones, by name (a software GL renderer shows as llvmpipe-n).
  echo "run: lobby: busiest threads (s): $(lobby_scene_thread_ticks | awk -v hz="$(getconf CLK_TCK)" '
    NR == FNR { before[$1] = $3; next }
    ($1 in before) && $3 > before[$1] { d[$2] += $3 - before[$1] }
    END { for (n in d) printf "%s %.2f\n", n, d[n] / hz }' <(echo "$lobby_scene_threads") - |
    sort -k2 -n -r | head -5 | tr '\n' ' ')"
fi
