# The room's private table "Velvet Room" (10090), opened for the demo player at a fresh log-in
# (the table named in $run/open-tables). The pointer rests on a seated player's plate until his
# tooltip shows (table-tooltip.png); a click on a free seat brings the private table's box
# (table-private.png), which is answered. At the next flop the four-colour deck is switched on
# from the table's menu (table-options.png) and off again. The player never sat down: the
# Close button closes the table without a question. A table that does not come is said and
# skipped.
core_name="Velvet Room"
core_id=10090
core_occupied=(715 146) # seat 1's plate (a computer player sits there)
core_free=(76 145) # seat 7's plate, free
core_menu=(618 563) # the table's Menu button, bottom right
core_close=(50 38) # the table's Close button

core_log_lines=$(wc -l <"$run/room.log")
core_log() {
  tail -n +"$((core_log_lines + 1))" "$run/room.log"
}
# The table's menu, then "Use 4 color deck": the fourth entry from the bottom (under it the
# two support entries and the Help submenu), reached with the arrow keys from the end.
core_four_colours() {
  xdotool mousemove --window "$core_table" "${core_menu[@]}" click 1
  sleep 0.7
  xdotool key Up Up Up Up Return
  sleep 0.7
}

echo "$core_name" >"$run/open-tables"
core_table=
if log_in_again; then
  for _ in $(seq 300); do
    core_table=$(table_window "$core_name")
    [ -n "$core_table" ] && break
    sleep 0.1
  done
fi
rm -f "$run/open-tables"
if [ -z "$core_table" ]; then
  echo "run: table-core: the private table did not open; no table-private, table-tooltip or table-options shot"
else
  # Its first state: the seats are known.
  for _ in $(seq 100); do
    core_log | grep -q "table $core_id hand .* start" && break
    sleep 0.1
  done
  sleep 1
  table_forward "$core_table"
  xdotool mousemove --window "$core_table" "${core_occupied[@]}"
  sleep 0.2
  xdotool mousemove --window "$core_table" $((core_occupied[0] + 4)) "${core_occupied[1]}"
  sleep 1 # the tooltip's half second, and the frame
  shot table-tooltip
  xdotool mousemove --window "$core_table" "${core_free[@]}" click 1
  core_box=$(find_window "Private table" || true)
  if [ -z "$core_box" ]; then
    echo "run: table-core: no private-table box on a free seat" >&2
    shot table-private
  else
    sleep 0.3
    shot table-private
    xdotool windowfocus --sync "$core_box" key Return 2>/dev/null || close_window "$core_box"
    sleep 0.5
  fi
  if core_log | grep -q "seat $demo_name@$core_id"; then
    echo "run: table-core: the demo player was seated at the private table" >&2
  fi
  # The next flop at the table, then the deck.
  core_flop_from=$(wc -l <"$run/room.log")
  for _ in $(seq 600); do
    tail -n +"$((core_flop_from + 1))" "$run/room.log" | grep -q "table $core_id hand .* flop" && break
    sleep 0.1
  done
  sleep 1.2 # the board's flight
  table_forward "$core_table"
  core_four_colours
  table_forward "$core_table"
  sleep 0.3
  shot table-options
  core_four_colours # back to two colours for the scenes after this one
  core_table=$(table_window "$core_name")
  if [ -n "$core_table" ]; then
    xdotool mousemove --window "$core_table" "${core_close[@]}" click 1
    sleep 1
    answer_leave
  fi
fi
