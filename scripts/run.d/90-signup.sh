# A new player signs up, last of the scenes: the demo logs out, the log-in dialog's sign-up
# link opens the sign-up dialog (after its e-mail note), "newbie" fills it in (signup.png),
# reads the terms (signup-terms.png: the agreement's text in the terms box) and agrees, and the
# room's acceptance logs him in at once: the lobby welcomes him on its profile page, where the
# location he gave shows (signup-done.png). The room's log then reads "sign-up: newbie" and
# "log-in: newbie"; the lobby stays up for run.sh to close.
signup_name=newbie
signup_password=newbie1
signup_logout_menu=(28 8) # the lobby's "Lobby" menu title
signup_logout_entry=(68 29) # its first entry, Log Out
signup_login_button=(381 79) # the lobby's "Click here to Login", shown while logged out
signup_link=(240 292) # the log-in dialog's sign-up link, "Click Here"
signup_name_field=(219 143) # the sign-up dialog's screen name; the other fields follow by Tab
signup_submit=(157 333) # its Sign Up button
signup_agree=(228 334) # the terms dialog's Agree

signup_log_lines=$(wc -l <"$run/room.log")
# Lines of the room's log since the scene began.
signup_log() {
  tail -n +"$((signup_log_lines + 1))" "$run/room.log"
}

signup_done=
xdotool windowraise "$lobby_window" windowfocus --sync "$lobby_window" 2>/dev/null || true
xdotool mousemove --window "$lobby_window" "${signup_logout_menu[@]}" click 1
sleep 0.5
xdotool mousemove --window "$lobby_window" "${signup_logout_entry[@]}" click 1
signup_confirm=$(find_window "Confirm Logout" || true)
if [ -n "$signup_confirm" ]; then
  xdotool windowfocus --sync "$signup_confirm" key Return 2>/dev/null || true
  sleep 1
  xdotool search --onlyvisible --name '^Confirm Logout$' >/dev/null 2>&1 && close_window "$signup_confirm"
fi
xdotool windowraise "$lobby_window" 2>/dev/null || true
xdotool mousemove --window "$lobby_window" "${signup_login_button[@]}" click 1
signup_login=$(find_window Login || true)
if [ -z "$signup_login" ]; then
  echo "run: signup: no log-in dialog; no sign-up shots"
else
  xdotool windowfocus --sync "$signup_login" 2>/dev/null || true
  xdotool mousemove --window "$signup_login" "${signup_link[@]}" click 1
  # The dialog comes with a note that e-mail addresses are checked.
  signup_note=$(find_window Emails || true)
  [ -n "$signup_note" ] && close_window "$signup_note"
  signup_dialog=$(find_window "Sign Up" || true)
fi
if [ -n "${signup_dialog:-}" ]; then
  sleep 0.5
  xdotool windowraise "$signup_dialog" windowfocus --sync "$signup_dialog" 2>/dev/null || true
  xdotool mousemove --window "$signup_dialog" "${signup_name_field[@]}" click 1
  xdotool type --delay 20 "$signup_name"
  for field in "$signup_password" "$signup_password" "Localtown" "$signup_name@example.com"; do
    xdotool key Tab
    xdotool type --delay 20 "$field"
  done
  sleep 0.3
  shot signup
  xdotool mousemove --window "$signup_dialog" "${signup_submit[@]}" click 1
  signup_terms=$(find_window "Terms of Service Agreement" || true)
  if [ -n "$signup_terms" ]; then
    xdotool windowraise "$signup_terms" 2>/dev/null || true
    sleep 0.5
    shot signup-terms
    xdotool mousemove --window "$signup_terms" "${signup_agree[@]}" click 1
  else
    echo "run: signup: no terms of service; the sign-up was not sent" >&2
  fi
  for _ in $(seq 100); do
    signup_log | grep -q "log-in: $signup_name\$" && break
    sleep 0.1
  done
  if signup_log | grep -q "sign-up: $signup_name\$" && signup_log | grep -q "log-in: $signup_name\$"; then
    sleep 1.5 # the welcome, the balances and the profile page
    xdotool windowraise "$lobby_window" 2>/dev/null || true
    sleep 0.3
    shot signup-done
    signup_done=1
    echo "run: signup: the room's log reads 'sign-up: $signup_name', then 'log-in: $signup_name'"
  else
    echo "run: signup: the room did not sign up and log in $signup_name; see $run/room.log" >&2
  fi
else
  echo "run: signup: no sign-up dialog; no sign-up shots"
fi
[ -n "$signup_done" ] || echo "run: signup: no signup-done shot"
# Whatever is still open of the scene goes, so the lobby is free for run.sh.
for signup_left in "Terms of Service Agreement" "Sign Up" Login Client; do
  signup_open=$(xdotool search --onlyvisible --name "^$signup_left\$" 2>/dev/null | head -1 || true)
  if [ -n "$signup_open" ]; then
    close_window "$signup_open"
  fi
done
