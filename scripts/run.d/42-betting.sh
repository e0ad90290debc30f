# The betting layers live: the room opens its fixed-limit Hold'em table beside the demo table
# at a fresh log-in (the tables named in $run/open-tables). At the fixed-limit table the demo
# player posts and calls, and the table is shot while a computer player acts: the advance
# boxes with their captions and "All-ins: 2" (table-holdem-fl-waiting.png). At the no-limit
# demo table his first action query with bounds is shot with the amount box and its eight
# buttons (table-holdem-nl-turn.png); then 2x and Raise, and the room must log the raise of
# twice the minimum. Both tables are closed again.
betting_fl_table=10024 # the room's play-money fixed-limit Hold'em six-seat table: three computer players and free seats
betting_sitout=(40 469) # "Sit Out Next Hand"
betting_autopost=(40 498) # "Auto-Post Blinds"
betting_first=(269 540) # the first action button at its normal point
betting_second=(400 540) # the second, at its normal point and moved aside alike
betting_2x=(444 542) # the amount buttons' 2x
betting_raise=(596 540) # the raise button moved aside for the amount box
betting_close=(50 38) # a table's Close button
betting_wait=600 # tenths of a second for a query

betting_log_from() { tail -n +"$1" "$run/room.log"; }
# A table's window by its name; its side panel's title ends " - Options".
betting_window() {
  local w
  for w in $(xdotool search --onlyvisible --name "^$1 - " 2>/dev/null); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in
      *" - Options") ;;
      *) echo "$w" && return 0 ;;
    esac
  done
}
betting_click() {
  local window
  window=$(betting_window "$1")
  [ -n "$window" ] || return 1
  xdotool windowraise "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" "$2" "$3" click 1 2>/dev/null
}
betting_shoot() {
  local window
  window=$(betting_window "$1")
  [ -n "$window" ] || return 1
  xdotool windowraise "$window" 2>/dev/null || true
  sleep 0.4
  timeout 20 import -window "$window" "$run/$2.png" && echo "run: wrote $run/$2.png"
}
# Plays the demo's blinds at a table from log line $2 on until the room asks him for an action;
# prints that query's line. A player the room sat out at a blind sits in again.
betting_play_to_action() {
  local name=$1 id=$2 from=$3 line posted=0 sat=0 blinds
  for _ in $(seq "$betting_wait"); do
    line=$(betting_log_from "$from" | grep "query $demo_name@$id .*ACTION" | head -1)
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    if [ "$sat" = 0 ] && betting_log_from "$from" | grep -q "sits out at the blind $demo_name@$id"; then
      sat=1
      betting_click "$name" "${betting_sitout[@]}" || true
    fi
    blinds=$(betting_log_from "$from" | grep -c "query $demo_name@$id POSTBLIND_" || true)
    if [ "$blinds" -gt "$posted" ]; then
      posted=$blinds
      sleep 0.3
      betting_click "$name" "${betting_first[@]}" || true
    fi
    sleep 0.1
  done
  return 1
}
betting_close_table() {
  local window
  window=$(betting_window "$1")
  [ -n "$window" ] || return 0
  xdotool windowraise "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" "${betting_close[@]}" click 1
  answer_leave
  for _ in $(seq 30); do
    [ -z "$(betting_window "$1")" ] && break
    sleep 0.1
  done
}

echo "$betting_fl_table" >"$run/open-tables"
betting_from=$(($(wc -l <"$run/room.log") + 1))
betting_login_from=$betting_from
if ! log_in_again; then
  rm -f "$run/open-tables"
  echo "run: betting: the demo did not log out and in again; no betting shots"
else
  rm -f "$run/open-tables"
  betting_fl_name=$(betting_log_from "$betting_from" | sed -n "s/.*open $demo_name@$betting_fl_table (\(.*\))\$/\1/p" | head -1)
  betting_fl=
  [ -n "$betting_fl_name" ] &&
    for _ in $(seq 150); do
      betting_fl=$(betting_window "$betting_fl_name")
      [ -n "$betting_fl" ] && break
      sleep 0.2
    done
    # The room opens its other tables for every log-in too: they leave at once, so that their
    # turns do not come to the front while these tables are shot.
    betting_log_from "$betting_from" | sed -n "s/.* open $demo_name@\([0-9]*\) (\(.*\))\$/\1 \2/p" |
      while read -r betting_id betting_name; do
        case "$betting_id" in
          10001 | "$betting_fl_table") ;;
          *) betting_close_table "$betting_name" ;;
        esac
      done
  if [ -z "$betting_fl" ]; then
    echo "run: betting: the fixed-limit table did not open; no fixed-limit shot"
  else
    sleep 1
    betting_click "$betting_fl_name" "${betting_autopost[@]}" || true
    if betting_line=$(betting_play_to_action "$betting_fl_name" "$betting_fl_table" "$betting_from"); then
      betting_mark=$(($(wc -l <"$run/room.log") + 1))
      sleep 0.3
      betting_click "$betting_fl_name" "${betting_second[@]}" || true
      for _ in $(seq 30); do
        betting_log_from "$betting_mark" | grep -q "answer $demo_name@$betting_fl_table " && break
        sleep 0.1
      done
      sleep 0.8 # the next seat is asked: a computer player, and the advance boxes show
      betting_shoot "$betting_fl_name" table-holdem-fl-waiting || true
    else
      echo "run: betting: no action query at the fixed-limit table; see $run/room.log"
    fi
    betting_close_table "$betting_fl_name"
  fi

  # The no-limit demo table, opened again at the same log-in.
  if [ -z "$(betting_window "Local Hold'em")" ]; then
    echo "run: betting: the demo table did not open again; no no-limit shot"
  else
    if betting_log_from "$betting_login_from" | grep -q "sits out at the blind $demo_name@10001"; then
      betting_click "Local Hold'em" "${betting_sitout[@]}" || true
    fi
    betting_from=$(($(wc -l <"$run/room.log") + 1))
    betting_click "Local Hold'em" "${betting_autopost[@]}" || true
    if betting_line=$(betting_play_to_action "Local Hold'em" 10001 "$betting_from"); then
      betting_query=$(ls -t "$run"/record/10001-*.txt 2>/dev/null | head -1)
      betting_min=$(grep " T=ACTION" "$betting_query" 2>/dev/null | tail -1 | sed -n 's/.* MIN=\([0-9.]*\) .*/\1/p')
      sleep 0.5 # the buttons and the amount box are drawn
      betting_shoot "Local Hold'em" table-holdem-nl-turn || true
      betting_click "Local Hold'em" "${betting_2x[@]}" || true
      sleep 0.3
      betting_click "Local Hold'em" "${betting_raise[@]}" || true
      betting_twice=$(awk -v m="$betting_min" 'BEGIN { c = int(m * 200 + 0.5); if (c % 100) printf "%d.%02d", c / 100, c % 100; else printf "%d", c / 100 }')
      for _ in $(seq 30); do
        betting_log_from "$betting_from" | grep -q "answer $demo_name@10001 d" && break
        sleep 0.1
      done
      if [ -n "$betting_min" ] && betting_log_from "$betting_from" | grep -q "answer $demo_name@10001 d $betting_twice\$"; then
        echo "run: betting: the room took the raise to twice the minimum ($betting_twice)"
      else
        echo "run: betting: no raise to twice the minimum ${betting_min:-?} in the room's log; see $run/room.log" >&2
      fi
    else
      echo "run: betting: no action query at the demo table; see $run/room.log"
    fi
    betting_close_table "Local Hold'em"
  fi
fi
xdotool windowraise "$lobby_window" 2>/dev/null || true
