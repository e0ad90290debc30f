# The room's fixed-limit Omaha Hi/Lo table (30006) and half-pot 7 Card Stud Hi/Lo table
# (60005), both for real money, which it opens for the demo player at log-in and seats him
# at. run.sh sources this once right after log-in, to move the two windows off the screen,
# out of the other scenes' way, and again in the scene loop: then each table comes back, the
# player sits in
# again where the room sat him out (nobody posted for him), posts by the "Auto-Post" box or
# the first button, checks or calls with the second, and the table is shot at his turn on
# the river (table-omaha-hilo.png) and on fifth street (table-stud-hilo.png); then he leaves
# it. A table that does not come is said and skipped.
omaha_stud_autopost=(40 498) # the "Auto-Post" box, bottom left
omaha_stud_sitout=(40 469) # "Sit Out Next Hand", above it
omaha_stud_first=(269 540) # the first action button
omaha_stud_second=(400 540) # the second action button
omaha_stud_close=(50 38) # the table's Close button
omaha_stud_wait=1500 # tenths of a second for each shot
omaha_stud_tables=("30006:river:table-omaha-hilo" "60005:fifth:table-stud-hilo")
omaha_stud_away=(1400 0) # off the screen, while the other scenes run

# A table's name as the room opened it, and its window by that name.
omaha_stud_name() {
  sed -n "s/.* open $demo_name@$1 (\(.*\))\$/\1/p" "$run/room.log" | head -1 || true
}
# The side panels, titled " Options" until their table changes: each is made when its table
# first shows it, so in the order of the tables; prints the panel of each table given (in
# the order of the windows' ids), one "table panel" a line.
omaha_stud_panels() {
  local tables panels i
  tables=($(printf '%s\n' "$@" | sort -n))
  panels=($(xdotool search --onlyvisible --name '^ Options$' 2>/dev/null | sort -n || true))
  for i in "${!tables[@]}"; do
    if [ -n "${panels[$i]:-}" ]; then echo "${tables[$i]} ${panels[$i]}"; fi
  done
  return 0
}
# The table's shown window (not its side panel) by its name.
omaha_stud_window() {
  [ -n "$1" ] && table_window "$1" || true
}
omaha_stud_click() {
  local window
  window=$(omaha_stud_window "$1")
  [ -n "$window" ] && xdotool mousemove --window "$window" "$2" "$3" click 1 2>/dev/null
}

# Plays the demo's queries at table $1 (window $2) from the log's end on, until his action
# query comes after the street line $3 of the same hand; true when it came.
omaha_stud_play() {
  local id=$1 name=$2 street=$3 at line on=0
  at=$(($(wc -l <"$run/room.log") + 1))
  for _ in $(seq "$omaha_stud_wait"); do
    while [ "$at" -le "$(wc -l <"$run/room.log")" ]; do
      line=$(sed -n "${at}p" "$run/room.log")
      at=$((at + 1))
      case "$line" in
        *"table $id hand "*" start") on=0 ;;
        *"table $id hand "*" $street") on=1 ;;
        *"query $demo_name@$id ACTION")
          [ "$on" = 1 ] && return 0
          sleep 0.3 && omaha_stud_click "$name" "${omaha_stud_second[@]}" || true
          ;;
        *"query $demo_name@$id POSTBLIND_"[!BS]*)
          sleep 0.3 && omaha_stud_click "$name" "${omaha_stud_first[@]}" || true
          ;;
      esac
    done
    sleep 0.1
  done
  return 1
}

omaha_stud_shoot() {
  local id=$1 name=$2 street=$3 shot_name=$4 window
  window=$(omaha_stud_window "$name")
  if [ -z "$window" ]; then
    echo "run: omaha-stud: no window for $name; no $shot_name shot"
    return
  fi
  xdotool windowmove "$window" "${omaha_stud_home[@]}" 2>/dev/null || true
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowraise "$window" 2>/dev/null || true
  sleep 0.5
  omaha_stud_click "$name" "${omaha_stud_autopost[@]}" || true
  if grep -q "sits out at the blind $demo_name@$id" "$run/room.log"; then
    omaha_stud_click "$name" "${omaha_stud_sitout[@]}" || true
  fi
  if omaha_stud_play "$id" "$name" "$street"; then
    sleep 0.6 # the buttons and the last card are drawn
    window=$(omaha_stud_window "$name")
    if [ -n "$window" ] && timeout 20 import -window "$window" "$run/$shot_name.png"; then
      echo "run: wrote $run/$shot_name.png"
    fi
    omaha_stud_click "$name" "${omaha_stud_second[@]}" || true
  else
    echo "run: omaha-stud: no turn of $demo_name on the $street at $name; see $run/room.log"
  fi
  # Leaving: the seated player is asked first, "Yes" (Return).
  omaha_stud_click "$name" "${omaha_stud_close[@]}" || true
  answer_leave
  for _ in $(seq 50); do
    grep -q "leave $demo_name@$id" "$run/room.log" && break
    sleep 0.1
  done
  grep -q "leave $demo_name@$id" "$run/room.log" || echo "run: omaha-stud: $name sent no leave message"
}

if [ -z "${omaha_stud_hidden:-}" ]; then
  # Right after log-in: the two windows and their side panels wait off the screen.
  omaha_stud_hidden=1
  omaha_stud_home=(0 0)
  omaha_stud_mine=()
  for omaha_stud_entry in "${omaha_stud_tables[@]}"; do
    IFS=: read -r omaha_stud_id _ _ <<<"$omaha_stud_entry"
    omaha_stud_w=
    for _ in $(seq 100); do
      omaha_stud_w=$(omaha_stud_window "$(omaha_stud_name "$omaha_stud_id")")
      [ -n "$omaha_stud_w" ] && break
      sleep 0.1
    done
    if [ -n "$omaha_stud_w" ]; then
      eval "$(xdotool getwindowgeometry --shell "$omaha_stud_w" 2>/dev/null | grep -E '^(X|Y)=' || true)"
      omaha_stud_home=("${X:-0}" "${Y:-0}")
      omaha_stud_mine+=("$omaha_stud_w")
    else
      echo "run: omaha-stud: the room opened no table $omaha_stud_id"
    fi
  done
  sleep 1 # the side panels open beside their tables
  while read -r omaha_stud_t omaha_stud_p; do
    for omaha_stud_w in "${omaha_stud_mine[@]}"; do
      if [ "$omaha_stud_w" = "$omaha_stud_t" ]; then
        xdotool windowmove "$omaha_stud_p" "${omaha_stud_away[@]}" 2>/dev/null || true
      fi
    done
  done < <(omaha_stud_panels "$table" "${omaha_stud_mine[@]}")
  for omaha_stud_w in "${omaha_stud_mine[@]}"; do
    xdotool windowmove "$omaha_stud_w" "${omaha_stud_away[@]}" 2>/dev/null || true
  done
elif [ -z "${omaha_stud_done:-}" ]; then
  omaha_stud_done=1
  for omaha_stud_entry in "${omaha_stud_tables[@]}"; do
    IFS=: read -r omaha_stud_id omaha_stud_street omaha_stud_shot <<<"$omaha_stud_entry"
    omaha_stud_shoot "$omaha_stud_id" "$(omaha_stud_name "$omaha_stud_id")" "$omaha_stud_street" "$omaha_stud_shot"
  done
  # The lobby in front again; a missing one is the next scene's to report.
  lobby=$(find_lobby || true)
  [ -n "$lobby" ] && xdotool windowactivate --sync "$lobby" 2>/dev/null || true
fi
