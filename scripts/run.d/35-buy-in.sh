# The cashier page (lobby-cashier.png), then the buy-in: the demo player, seated nowhere after the table-hand scene, opens a ring table
# with room at it from the lobby's tables page and clicks a free seat. The buy-in dialog asks
# the room for his balance and proposes an amount (buy-in.png); OK seats him, which the room's
# log tells ("seat demo@<table> <seat> <amount>"). He then leaves and the table closes. Whatever
# happens on the way, the scene closes what it opened (boxes, the dialog, the table) and leaves
# the lobby in front.
buy_in_cashier_tab=(377 129) # the lobby's Cashier tab
buy_in_tables_tab=(293 129) # the lobby's Tables tab
buy_in_ring_pane=(96 204) # the tables page's ring games
buy_in_row=(260 298) # the ring list's first row (six seats, nobody seated), double-clicked
buy_in_seat=(577 466) # a free seat of the table that opens, by its window: bottom right
buy_in_ok=(90 314) # the buy-in dialog's OK
buy_in_close=(50 38) # the table's Close button

buy_in_log_lines=$(wc -l <"$run/room.log")
buy_in_log() {
  tail -n +"$((buy_in_log_lines + 1))" "$run/room.log"
}

buy_in_done=
# Boxes the dialog or the room may show on the way: the dialog's own, the room's notices
# (titled by the table) and the table's question before it leaves.
buy_in_boxes=("Please wait" "Low funds" "Cashier error" "Withdraw limit..." "Enter another amount..."
  "Need real money account" "Error" "FerrowPoker")
buy_in_close_boxes() {
  local title w
  for title in "${buy_in_boxes[@]}" ${buy_in_name:+"$buy_in_name"}; do
    for w in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true); do
      echo "run: buy-in: closing the box '$title'" >&2
      xdotool windowfocus --sync "$w" key Return 2>/dev/null || close_window "$w"
      sleep 0.5
    done
  done
  return 0
}
xdotool windowraise "$lobby_window" windowfocus --sync "$lobby_window" 2>/dev/null || true
xdotool mousemove --window "$lobby_window" "${buy_in_cashier_tab[@]}" click 1
sleep 1.5 # the page asks the room for both balances
shot lobby-cashier
xdotool mousemove --window "$lobby_window" "${buy_in_tables_tab[@]}" click 1
sleep 0.7
xdotool mousemove --window "$lobby_window" "${buy_in_ring_pane[@]}" click 1
sleep 1
xdotool mousemove --window "$lobby_window" "${buy_in_row[@]}" click --repeat 2 --delay 80 1
buy_in_name=
for _ in $(seq 100); do
  buy_in_name=$(buy_in_log | sed -n "s/.*table request $demo_name@[0-9]*: opened \([0-9]*\) (\(.*\))\$/\2/p" | head -1)
  [ -n "$buy_in_name" ] && break
  sleep 0.1
done
buy_in_table=
[ -n "$buy_in_name" ] &&
  buy_in_table=$(await_window 30 "^$buy_in_name - " || true)
if [ -z "$buy_in_table" ]; then
  echo "run: buy-in: no table opened from the lobby; no buy-in shot"
else
  echo "run: buy-in: opened $buy_in_name"
  sleep 3 # the table's first state: seats take clicks from then on
  xdotool windowraise "$buy_in_table" 2>/dev/null || true
  buy_in_asked=$(buy_in_log | grep -c " balance " || true)
  xdotool mousemove --window "$buy_in_table" "${buy_in_seat[@]}" click 1
  buy_in_dialog=$(find_window Buy-in || true)
  if [ -z "$buy_in_dialog" ]; then
    echo "run: buy-in: the free seat opened no buy-in dialog; no buy-in shot" >&2
  else
    # Without a window manager nothing keeps the dialog above its table.
    xdotool windowraise "$buy_in_dialog" 2>/dev/null || true
    for _ in $(seq 50); do
      [ "$(buy_in_log | grep -c " balance " || true)" -gt "$buy_in_asked" ] && break
      sleep 0.1
    done
    sleep 1 # the balance reply, drawn
    shot buy-in
    xdotool windowraise "$buy_in_dialog" windowfocus --sync "$buy_in_dialog" 2>/dev/null || true
    xdotool mousemove --window "$buy_in_dialog" "${buy_in_ok[@]}" click 1
    for _ in $(seq 50); do
      buy_in_log | grep -q "seat $demo_name@" && break
      sleep 0.1
    done
    buy_in_seated=$(buy_in_log | grep -m1 "seat $demo_name@" || true)
    if [ -n "$buy_in_seated" ]; then
      buy_in_done=1
      echo "run: buy-in: the room took the buy-in: $buy_in_seated"
      sleep 1.5
      xdotool windowraise "$buy_in_table" 2>/dev/null || true
      shot buy-in-seated
    else
      echo "run: buy-in: the room took no buy-in; see $run/room.log" >&2
      buy_in_log | grep -E "refused|balance" | tail -3 >&2 || true
    fi
  fi
  # What is left goes: boxes first (they hold the dialog's loop), then the dialog (a cancel).
  buy_in_close_boxes
  buy_in_open=$(xdotool search --onlyvisible --name "^Buy-in\$" 2>/dev/null | head -1 || true)
  if [ -n "$buy_in_open" ]; then
    close_window "$buy_in_open"
    sleep 0.5
    buy_in_close_boxes
  fi
  # Seated, the table asks before it leaves: "Yes" (Return).
  for _ in 1 2 3; do
    xdotool search --onlyvisible --name "^$buy_in_name - " >/dev/null 2>&1 || break
    xdotool windowraise "$buy_in_table" 2>/dev/null || true
    xdotool mousemove --window "$buy_in_table" "${buy_in_close[@]}" click 1
    answer_leave
    sleep 1
    buy_in_close_boxes
  done
  if [ -n "$buy_in_done" ]; then
    for _ in $(seq 50); do
      buy_in_log | grep -q "leave $demo_name@" && break
      sleep 0.1
    done
  fi
  if xdotool search --onlyvisible --name "^$buy_in_name - " >/dev/null 2>&1; then
    echo "run: buy-in: the table $buy_in_name did not close" >&2
  fi
fi
xdotool windowactivate --sync "$lobby_window" 2>/dev/null || xdotool windowraise "$lobby_window" 2>/dev/null || true
