# The buddy list, the profile page, the change of password and the support dialog. Reached
# through the lobby's options drop-down until the lobby window has its tabs; its points are
# here, together.
buddies_options_x=638 # the lobby's Options button
buddies_options_y=95
buddies_entry_x=660 # the drop-down's entries, by their row's middle
buddies_buddy_list_y=210
buddies_profile_y=232
buddies_password_y=254
buddies_support_y=276
buddies_logout_y=300
buddies_login_x=382 # the lobby's Log In button
buddies_login_y=60
buddies_new_password=ace4king
buddies_ann_y=66 # Ann's row in the buddy list window, below the "Online" header

buddies_option() {
  xdotool windowraise "$lobby_window" windowfocus --sync "$lobby_window"
  xdotool mousemove --window "$lobby_window" $buddies_options_x $buddies_options_y click 1
  sleep 0.5
  xdotool mousemove --window "$lobby_window" $buddies_entry_x "$1" click 1
}

# Support: the address and the telephone texts.
buddies_option $buddies_support_y
support=$(find_window "Customer Support" || true)
if [ -n "$support" ]; then
  sleep 0.5
  shot support
  close_window "$support"
else
  echo "run: no support dialog" >&2
fi

# The profile page, filled from the room; Location edited and saved.
buddies_option $buddies_profile_y
profile=$(find_window Profile || true)
if [ -n "$profile" ]; then
  sleep 1
  shot profile
  xdotool mousemove --window "$profile" 150 231 click 1 click 1 click 1 # Location, all of it
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "York"
  xdotool mousemove --window "$profile" 364 512 click 1 # Save
  for _ in $(seq 50); do
    grep -q "profile of '$demo_name' saved" "$run/room.log" && break
    sleep 0.1
  done
  sleep 0.5
  shot profile-saved
  close_window "$profile"
  sleep 0.3
else
  echo "run: no profile window" >&2
fi

# The password changed: the room's notice says so.
buddies_option $buddies_password_y
password=$(find_window "Change password" || true)
if [ -n "$password" ]; then
  xdotool mousemove --window "$password" 224 164 click 1
  xdotool type --delay 20 "$demo_password"
  xdotool mousemove --window "$password" 224 203 click 1
  xdotool type --delay 20 "$buddies_new_password"
  xdotool mousemove --window "$password" 224 242 click 1
  xdotool type --delay 20 "$buddies_new_password"
  shot change-password
  xdotool mousemove --window "$password" 229 336 click 1 # OK
  for _ in $(seq 50); do
    grep -q "password of '$demo_name' changed" "$run/room.log" && break
    sleep 0.1
  done
  notice=$(find_window "Change password" || true)
  sleep 0.5
  shot password-changed
  [ -n "$notice" ] && close_window "$notice"
  sleep 0.3
else
  echo "run: no change-of-password dialog" >&2
fi

# Log out and in again with the new password: the buddies' statuses come with the log-in, and
# Bert comes online a while after it.
buddies_option $buddies_logout_y
confirm=$(find_window "Confirm Logout" || true)
if [ -n "$confirm" ]; then
  xdotool windowfocus --sync "$confirm" key Return
  sleep 1
  if xdotool search --onlyvisible --name '^Confirm Logout$' >/dev/null 2>&1; then
    shot logout-debug
    close_window "$confirm"
  fi
  xdotool windowraise "$lobby_window"
  xdotool mousemove --window "$lobby_window" $buddies_login_x $buddies_login_y click 1
  login=$(find_window Login || true)
  logins=$(grep -c "log-in: $demo_name" "$run/room.log")
  if [ -n "$login" ]; then
    xdotool windowfocus --sync "$login"
    xdotool mousemove --window "$login" 250 154 click 1 # the password; the name is kept
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$buddies_new_password"
    xdotool mousemove --window "$login" 240 218 click 1 # the Login button
    for _ in $(seq 100); do
      [ "$(grep -c "log-in: $demo_name" "$run/room.log")" -gt "$logins" ] && break
      sleep 0.1
    done
  fi
else
  echo "run: no log-out question" >&2
fi
buddies_login_at=$(date +%s)
sleep 1

buddies_option $buddies_buddy_list_y
buddies=$(find_window "Buddy List" || true)
if [ -n "$buddies" ]; then
  sleep 0.5
  shot buddy-list
  xdotool mousemove --window "$buddies" 50 $buddies_ann_y click 3 # Ann
  sleep 0.5
  shot buddy-menu
  # Watch table 'Local Hold'em', the menu's fourth line: the table the log-in opened comes
  # to the front, its news strip below the list.
  xdotool mousemove --window "$buddies" 80 $((buddies_ann_y + 64)) click 1
  while [ $(($(date +%s) - buddies_login_at)) -lt 13 ]; do sleep 0.5; done
  sleep 6 # the strip scrolls the alert in after the news it is showing
  xdotool windowraise "$buddies"
  shot buddy-online
  close_window "$buddies"
  # The log-in seated the demo again: its Close asks before the seat is left.
  watched=$(xdotool search --onlyvisible --name "^Local Hold'em - " 2>/dev/null | head -1 || true)
  if [ -n "$watched" ]; then
    xdotool mousemove --window "$watched" 50 38 click 1
    sleep 0.7
    leave=$(xdotool search --onlyvisible --name "^FerrowPoker\$" 2>/dev/null | head -1 || true)
    if [ -n "$leave" ]; then
      xdotool windowfocus --sync "$leave" key Return 2>/dev/null || true
      sleep 0.5
      xdotool search --onlyvisible --name "^FerrowPoker\$" >/dev/null 2>&1 &&
        xdotool windowfocus --sync "$leave" key alt+y 2>/dev/null || true
    fi
  fi
  sleep 0.5
else
  echo "run: no buddy list window" >&2
fi
