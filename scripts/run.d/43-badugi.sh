# The room's fixed-limit Badugi table (40001), which it opens for the demo player at log-in
# (first, so that its buy-in fits beside the other tables') and seats him at. run.sh sources
# this once right after log-in, to move the window off the screen, out of the other scenes'
# way, and again in the scene loop: then the table comes back, the player posts and checks or
# calls until his first draw, where he picks his cards 2 and 4 and the table is shot
# (table-badugi-draw.png: the two marked cards, "Draw 2", the round, the hint and the others'
# draws); he draws, the room must log that he replaced cards 2 and 4, and the table is shot
# again with the new cards (table-badugi-after-draw.png); at his next betting turn the table
# is shot with the action buttons and the "Draw when it's my turn" box clear of them
# (table-badugi-turn.png); then he leaves. A table that does not come is said and skipped.
# A scene before this one that logged in afresh has had the table closed: then the demo logs
# out and in again, which the room answers by opening its tables anew, and the others leave.
badugi_id=40001
badugi_autopost=(40 498) # the "Auto-Post Blinds" box, bottom left
badugi_sitout=(40 469) # "Sit Out Next Hand", above it
badugi_first=(269 540) # the first action button
badugi_second=(400 540) # the second action button
badugi_card2=(339 253) # the player's own second card, over the middle of the table
badugi_card4=(438 253) # his fourth
badugi_draw=(501 253) # the Draw button beside them
badugi_close=(50 38) # the table's Close button
badugi_wait=1500 # tenths of a second for the first draw
badugi_away=(1400 0) # off the screen, while the other scenes run

# The table's name as the room opened it, and its window (not its side panel) by that name.
badugi_name() {
  sed -n "s/.* open $demo_name@$badugi_id (\(.*\))\$/\1/p" "$run/room.log" | head -1
}
# The side panels of the table named $1, whose titles repeat the table's with " Options".
badugi_panels() {
  [ -n "$1" ] || return 0
  xdotool search --onlyvisible --name "^$1 - .* Options\$" 2>/dev/null || true
}
badugi_window() {
  [ -n "$badugi_table_name" ] && table_window "$badugi_table_name" || true
}
badugi_click() {
  local window
  window=$(badugi_window)
  [ -n "$window" ] && xdotool mousemove --window "$window" "$1" "$2" click 1 2>/dev/null
}
badugi_shoot() {
  local window
  window=$(badugi_window)
  if [ -n "$window" ] && timeout 20 import -window "$window" "$run/$1.png"; then
    echo "run: wrote $run/$1.png"
  fi
}

# A table window leaves: Close, then "Yes" (Return) to the seated player's question.
badugi_leave() {
  [ -n "$1" ] || return 0
  xdotool windowraise "$1" 2>/dev/null || true
  xdotool mousemove --window "$1" "${badugi_close[@]}" click 1 2>/dev/null || true
  answer_leave
  sleep 0.5
}
# After a fresh log-in from room log line $1 on: every table but the Badugi one leaves.
badugi_others_leave() {
  local id name w
  tail -n +"$1" "$run/room.log" | sed -n "s/.* open $demo_name@\([0-9]*\) (\(.*\))\$/\1 \2/p" |
    while read -r id name; do
      [ "$id" = "$badugi_id" ] && continue
      w=
      for _ in $(seq 50); do
        w=$(table_window "$name")
        [ -n "$w" ] && break
        sleep 0.1
      done
      badugi_leave "$w"
    done
}

# The log's line where the demo took his current seat at the table (0 if none).
badugi_seated_line() {
  grep -n " seat $demo_name@$badugi_id " "$run/room.log" | tail -1 | cut -d: -f1 || true
}
# True when the log after line $1 holds a line matching $2: a query already answered or timed
# out, or a sit-out at the blind already undone, needs no click. (grep -c reads to the end: an
# early grep -q would leave tail to a broken pipe, which pipefail counts as no match.)
badugi_after() {
  [ "$(tail -n +"$(($1 + 1))" "$run/room.log" | grep -c -- "$2" || true)" -gt 0 ]
}
# Answers the demo's queries at the table from the log's line badugi_at on, until the room
# asks him for $1 (DRAW or ACTION); true when it came. Blinds by the first button, actions by
# the second, a draw before the one awaited stands pat. Lines before the scene began count too:
# a query that came while the window was being made or moved may still be open, and one that
# timed out sat the demo out at the blind, which the "Sit Out Next Hand" box undoes.
badugi_play_to() {
  local line at
  for _ in $(seq "$badugi_wait"); do
    while [ "$badugi_at" -le "$(wc -l <"$run/room.log")" ]; do
      at=$badugi_at
      line=$(sed -n "${at}p" "$run/room.log")
      badugi_at=$((badugi_at + 1))
      case "$line" in
        *"sits out at the blind $demo_name@$badugi_id")
          badugi_after "$at" " sit in $demo_name@$badugi_id\$" || badugi_click "${badugi_sitout[@]}" || true
          continue ;;
        *"query $demo_name@$badugi_id "*) ;;
        *) continue ;;
      esac
      sleep 0.3
      badugi_after "$at" " answer $demo_name@$badugi_id " && continue
      case "$line" in
        *"query $demo_name@$badugi_id $1") return 0 ;;
        *"query $demo_name@$badugi_id ACTION") badugi_click "${badugi_second[@]}" || true ;;
        *"query $demo_name@$badugi_id DRAW") badugi_click "${badugi_draw[@]}" || true ;;
        *"query $demo_name@$badugi_id POSTBLIND_"[!BS]*) badugi_click "${badugi_first[@]}" || true ;;
      esac
    done
    sleep 0.1
  done
  return 1
}

if [ -z "${badugi_hidden:-}" ]; then
  # Right after log-in: the window waits off the screen.
  badugi_hidden=1
  badugi_home=(0 0)
  badugi_w=
  for _ in $(seq 100); do
    badugi_table_name=$(badugi_name)
    badugi_w=$(badugi_window)
    [ -n "$badugi_w" ] && break
    sleep 0.1
  done
  if [ -n "$badugi_w" ]; then
    eval "$(xdotool getwindowgeometry --shell "$badugi_w" 2>/dev/null | grep -E '^(X|Y)=' || true)"
    badugi_home=("${X:-0}" "${Y:-0}")
    sleep 1 # its side panel opens beside it
    for badugi_w in $badugi_w $(badugi_panels "$badugi_table_name"); do
      xdotool windowmove "$badugi_w" "${badugi_away[@]}" 2>/dev/null || true
    done
  else
    echo "run: badugi: the room opened no table $badugi_id"
  fi
elif [ -z "${badugi_done:-}" ]; then
  badugi_done=1
  badugi_table_name=$(badugi_name)
  badugi_w=$(badugi_window)
  if [ -z "$badugi_w" ]; then
    badugi_from=$(($(wc -l <"$run/room.log") + 1))
    if log_in_again; then
      for _ in $(seq 100); do
        badugi_w=$(badugi_window)
        [ -n "$badugi_w" ] && break
        sleep 0.1
      done
      sleep 1 # the other tables open beside it
      badugi_others_leave "$badugi_from"
      badugi_w=$(badugi_window)
    fi
  fi
  if [ -z "$badugi_w" ]; then
    echo "run: badugi: no window for table $badugi_id; no Badugi shots"
  else
    xdotool windowmove "$badugi_w" "${badugi_home[@]}" 2>/dev/null || true
    xdotool windowactivate --sync "$badugi_w" 2>/dev/null || xdotool windowraise "$badugi_w" 2>/dev/null || true
    sleep 0.5
    badugi_at=$(($(badugi_seated_line) + 1))
    badugi_click "${badugi_autopost[@]}" || true
    if badugi_play_to DRAW; then
      sleep 0.8 # the others' draws so far and the armed button are drawn
      badugi_click "${badugi_card2[@]}" || true
      sleep 0.3
      badugi_click "${badugi_card4[@]}" || true
      sleep 0.5
      badugi_shoot table-badugi-draw
      badugi_lines=$(wc -l <"$run/room.log")
      badugi_click "${badugi_draw[@]}" || true
      for _ in $(seq 50); do
        tail -n +"$((badugi_lines + 1))" "$run/room.log" | grep -q "answer $demo_name@$badugi_id .*cards" && break
        sleep 0.1
      done
      if tail -n +"$((badugi_lines + 1))" "$run/room.log" | grep -q "answer $demo_name@$badugi_id  *cards 1,3\$"; then
        echo "run: badugi: the room took the draw of cards 2 and 4"
        sleep 1.5 # the new cards fly in
        badugi_shoot table-badugi-after-draw
        # The turn lasts 5 s: shot at once, then called or checked.
        if badugi_play_to ACTION; then
          sleep 0.5
          badugi_shoot table-badugi-turn
          badugi_click "${badugi_second[@]}" || true
        else
          echo "run: badugi: no betting turn for $demo_name after his draw; no turn shot"
        fi
      else
        echo "run: badugi: the room logged no draw of cards 2 and 4 by $demo_name; see $run/room.log" >&2
        badugi_failed=1
      fi
    else
      # Seated and sat in, he is asked within a hand or two: none means the shots are lost.
      echo "run: badugi: no draw query for $demo_name at $badugi_table_name; see $run/room.log" >&2
      badugi_failed=1
    fi
    badugi_leave "$(badugi_window)"
    for _ in $(seq 50); do
      grep -q "leave $demo_name@$badugi_id" "$run/room.log" && break
      sleep 0.1
    done
    grep -q "leave $demo_name@$badugi_id" "$run/room.log" || echo "run: badugi: $badugi_table_name sent no leave message"
  fi
  lobby=$(find_lobby || true)
  xdotool windowactivate --sync "$lobby" 2>/dev/null || true
  if [ -n "${badugi_failed:-}" ]; then
    exit 1
  fi
fi
