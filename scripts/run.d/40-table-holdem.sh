# The demo table as a Hold'em window, sourced by run.sh after the query scene while the table
# is still up: the demo player checks or calls (the second button) until his turn after a
# flop, where the table is shot with his cards, the backs of the others in the hand, the
# board, the bets and his best hand; then on to a showdown, shot with the hands shown.
table_holdem_second=(400 540) # the second action button: check or call
table_holdem_first=(269 540) # the first: a newcomer's blind
table_holdem_wait=900 # tenths of a second for each shot
table_holdem_showdown_delay=0.2 # the shown hands, before the pot flies and the cards go

# The room's log line n, and the count of its lines.
table_holdem_line() { sed -n "${1}p" "$run/room.log"; }
table_holdem_lines() { wc -l <"$run/room.log"; }
table_holdem_shoot() {
  local window
  window=$(table_query_window)
  if [ -n "$window" ] && timeout 20 import -window "$window" "$run/$1.png"; then
    echo "run: wrote $run/$1.png"
  fi
}

# Plays the demo's queries from line table_holdem_at on until the pattern's line comes after a
# flop line of the same hand (a start line forgets the flop); true when it came. Lines up to
# table_holdem_seen were there before the scene: the query scene answered them.
table_holdem_play_to() {
  local pattern=$1 line
  for _ in $(seq "$table_holdem_wait"); do
    while [ "$table_holdem_at" -le "$(table_holdem_lines)" ]; do
      line=$(table_holdem_line "$table_holdem_at")
      table_holdem_at=$((table_holdem_at + 1))
      case "$line" in
        *"table 10001 hand "*" start") table_holdem_flop=0 ;;
        *"table 10001 hand "*" flop") table_holdem_flop=1 ;;
      esac
      [ "$table_holdem_at" -gt "$table_holdem_seen" ] || continue
      if [ "$table_holdem_flop" = 1 ] && [[ "$line" =~ $pattern ]]; then
        return 0
      fi
      case "$line" in
        *"query $demo_name@"*" ACTION") sleep 0.3 && table_query_click "${table_holdem_second[@]}" || true ;;
        *"query $demo_name@"*" POSTBLIND_"[!BS]*) sleep 0.3 && table_query_click "${table_holdem_first[@]}" || true ;;
      esac
    done
    sleep 0.1
  done
  return 1
}

if [ -n "${table_holdem_done:-}" ]; then
  : # shot while the table was up
elif [ -z "${table:-}" ] || ! declare -f table_query_window >/dev/null; then
  echo "run: table-holdem: no table window; no Hold'em shots"
  table_holdem_done=1
else
  table_holdem_done=1
  table_holdem_at=${table_query_from:-1}
  table_holdem_seen=$(($(table_holdem_lines) + 1))
  table_holdem_flop=0
  if table_holdem_play_to "query $demo_name@[^ ]* ACTION\$"; then
    sleep 0.5 # the buttons are drawn
    table_holdem_shoot table-holdem
    table_query_click "${table_holdem_second[@]}" || true
    if table_holdem_play_to "table 10001 hand [^ ]* showdown\$"; then
      sleep "$table_holdem_showdown_delay"
      table_holdem_shoot table-holdem-showdown
    else
      echo "run: table-holdem: no showdown at the demo table; see $run/room.log"
    fi
  else
    echo "run: table-holdem: no turn of $demo_name after a flop; see $run/room.log"
  fi
  table_holdem_now=$(table_query_window)
  [ -n "$table_holdem_now" ] && table=$table_holdem_now
fi
