# The demo player's turn at the demo table: run.sh sources this while the table it opened at
# log-in is still up (the room seats the player there), before it closes the table. Blinds are
# posted by "Auto-Post Blinds" or by the first button; a player the room sat out at his first
# blind (he was not asked in time) sits in again. At the first action query the table is shot
# with its buttons up, and the second button (check or call) answers it.
table_query_autopost=(40 498) # the "Auto-Post Blinds" box, bottom left
table_query_sitout=(40 469) # "Sit Out Next Hand", above it
table_query_first=(269 540) # the first action button
table_query_second=(400 540) # the second action button
table_query_wait=400 # tenths of a second for the action query

# The table window by its title: raising a table may give it a new window.
table_query_window() { table_window "Local Hold'em"; }
# Clicks a point of the table window; false when the window is gone.
table_query_click() {
  local window
  window=$(table_query_window)
  [ -n "$window" ] && xdotool mousemove --window "$window" "$1" "$2" click 1 2>/dev/null
}
# The room's log lines since the scene began that match.
table_query_log() {
  tail -n +"$table_query_from" "$run/room.log" | grep "$1" || true
}

if [ -n "${table_query_done:-}" ]; then
  : # shot while the table was up
elif [ -z "${table:-}" ]; then
  echo "run: table-query: no table window; no query shot"
  table_query_done=1
else
  table_query_done=1
  table_query_from=$(($(wc -l <"$run/room.log") + 1))
  xdotool windowraise "$(table_query_window)" 2>/dev/null || true
  table_query_click "${table_query_autopost[@]}" || true
  if grep -q "sits out at the blind $demo_name@10001" "$run/room.log"; then
    table_query_click "${table_query_sitout[@]}" || true
  fi
  table_query_posted=0
  table_query_line=
  for _ in $(seq "$table_query_wait"); do
    table_query_line=$(table_query_log "query $demo_name@.* ACTION" | head -1)
    [ -n "$table_query_line" ] && break
    # A newcomer's blind is no big or small blind: auto-post leaves it to him.
    table_query_blinds=$(table_query_log "query $demo_name@.* POSTBLIND_" | wc -l)
    if [ "$table_query_blinds" -gt "$table_query_posted" ]; then
      table_query_posted=$table_query_blinds
      if table_query_log "query $demo_name@.* POSTBLIND_" | tail -1 | grep -qv "POSTBLIND_[BS]$"; then
        sleep 0.3
        table_query_click "${table_query_first[@]}" || true
      fi
    fi
    sleep 0.1
  done
  if [ -z "$table_query_line" ]; then
    echo "run: table-query: the room asked $demo_name for no action; see $run/room.log"
  else
    table_query_id=${table_query_line#*query $demo_name@}
    table_query_id=${table_query_id%% *}
    sleep 0.4 # the buttons are drawn
    table=$(table_query_window)
    if [ -n "$table" ] && timeout 20 import -window "$table" "$run/table-query.png"; then
      echo "run: wrote $run/table-query.png"
    fi
    table_query_click "${table_query_second[@]}" || true
    for _ in $(seq 30); do
      [ -n "$(table_query_log "answer $demo_name@$table_query_id b$")" ] && break
      sleep 0.1
    done
    if [ -n "$(table_query_log "answer $demo_name@$table_query_id b$")" ]; then
      echo "run: table-query: the room took \"answer $demo_name@$table_query_id b\""
    else
      echo "run: table-query: no answer b from $demo_name at $table_query_id; see $run/room.log"
    fi
  fi
  # run.sh closes the table next, by its window as it is now.
  table_query_now=$(table_query_window)
  [ -n "$table_query_now" ] && table=$table_query_now
fi
