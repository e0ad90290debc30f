# The buddy list, the profile page, the change of password and the support dialog, reached
# through the lobby's menu bar and tabs; its points are here, together. Last, the chat window
# of a second client on a small screen.
buddies_support_x=289 # the lobby's Support menu
buddies_lobby_x=28 # its Lobby menu
buddies_menu_y=8
buddies_entry_dx=40 # a drop-down's entries, by their row's middle
buddies_support_y=51 # Support, "Email Address"
buddies_logout_y=29 # Lobby, "Log Out"
buddies_profile_tab=(459 129) # the Profile tab
buddies_location=(150 249) # its Location field
buddies_save=(357 528) # its Save
buddies_change_password=(103 528) # its Change Password
buddies_buddy_tab=(542 129) # the Buddies tab: the buddy list window
buddies_login_x=381 # the lobby's "Click here to Login"
buddies_login_y=79
buddies_new_password=ace4king
buddies_password=$demo_password # the password the log-in below takes
buddies_ann_y=66 # Ann's row in the buddy list window, below the "Online" header

# A menu title's drop-down at x, then its entry at y.
buddies_option() {
  xdotool windowraise "$lobby_window" windowfocus --sync "$lobby_window"
  xdotool mousemove --window "$lobby_window" "$1" $buddies_menu_y click 1
  sleep 0.5
  xdotool mousemove --window "$lobby_window" $(($1 + buddies_entry_dx)) "$2" click 1
}

# Support: the address and the telephone texts.
buddies_option $buddies_support_x $buddies_support_y
support=$(find_window "Customer Support" || true)
if [ -n "$support" ]; then
  sleep 0.5
  shot support
  close_window "$support"
else
  echo "run: no support dialog" >&2
fi

# The profile page, filled from the room; Location edited and saved.
profile=$lobby_window
if [ -n "$profile" ]; then
  xdotool windowraise "$profile"
  xdotool mousemove --window "$profile" "${buddies_profile_tab[@]}" click 1
  sleep 1
  shot profile
  xdotool mousemove --window "$profile" "${buddies_location[@]}" click 1 click 1 click 1 # Location, all of it
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "York"
  xdotool mousemove --window "$profile" "${buddies_save[@]}" click 1
  for _ in $(seq 50); do
    grep -q "profile of '$demo_name' saved" "$run/room.log" && break
    sleep 0.1
  done
  sleep 0.5
  shot profile-saved
  # The lobby offers the avatars next: No.
  saved=$(find_window "Profile saved" || true)
  [ -n "$saved" ] && { xdotool windowfocus --sync "$saved" key alt+n 2>/dev/null || true; }
  sleep 0.5
fi

# The password changed: the room's notice says so.
xdotool mousemove --window "$lobby_window" "${buddies_change_password[@]}" click 1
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
  buddies_password=$buddies_new_password
fi

# Log out and in again with the new password: the buddies' statuses come with the log-in, and
# Bert comes online a while after it.
buddies_option $buddies_lobby_x $buddies_logout_y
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
    xdotool type --delay 20 "$buddies_password"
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

xdotool windowraise "$lobby_window"
xdotool mousemove --window "$lobby_window" "${buddies_buddy_tab[@]}" click 1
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
  while [ $(($(date +%s) - buddies_login_at)) -lt 11 ]; do sleep 0.5; done
  xdotool windowraise "$buddies"
  # The strips scroll the alert in, in the alert colour, once the news they are showing has
  # passed (half a minute or so): the shot waits until a strip shows it.
  buddies_alerted=
  for _ in $(seq 100); do
    import -window root "$run/buddy-online.png"
    if [ "$(convert "$run/buddy-online.png" -fill black +opaque "#40FF40" -fill white -opaque "#40FF40" \
      -format "%[fx:int(mean*w*h)]" info:)" -gt 600 ]; then
      buddies_alerted=1
      break
    fi
    sleep 0.5
  done
  echo "run: wrote $run/buddy-online.png"
  [ -n "$buddies_alerted" ] || echo "run: buddies: no strip showed the buddy alert" >&2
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

# The chat window shows by itself only on screens of at most 800 x 600, where a table leaves
# its side panel no room. A second client on a small virtual screen of its own logs in, the
# room opens its demo table and the chat window comes with it; then that client ends. Its
# settings and files stay apart from the first client's.
chat_small_screen() {
  local small=$run/small display= pid xvfb login table chat
  mkdir -p "$small"/{config,data,documents}
  cp -a "$run/config/." "$small/config/"
  exec 5>"$small/xvfb.display"
  Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp >"$small/xvfb.log" 2>&1 &
  xvfb=$!
  exec 5>&-
  for _ in $(seq 100); do
    display=$(cat "$small/xvfb.display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "run: chat: no small screen; no chat-window shot"
    kill "$xvfb" 2>/dev/null || true
    return
  fi
  DISPLAY=:$display XDG_CONFIG_HOME=$small/config XDG_DATA_HOME=$small/data XDG_DOCUMENTS_DIR=$small/documents \
    "${client[@]}" >"$small/client.log" 2>&1 &
  pid=$!
  (
    export DISPLAY=:$display
    login=$(find_window Login || true)
    if [ -z "$login" ]; then
      echo "run: chat: no log-in on the small screen; no chat-window shot"
      exit 0
    fi
    sleep 2 # what's new at the room may come over it
    whats_new=$(xdotool search --onlyvisible --name "^What's new at FerrowPoker\$" 2>/dev/null | head -1 || true)
    [ -n "$whats_new" ] && close_window "$whats_new"
    xdotool windowfocus --sync "$login"
    xdotool mousemove --window "$login" 250 154 click 1 # the password; the name is kept
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    xdotool mousemove --window "$login" 240 218 click 1 # the Login button
    table=$(await_window 30 "^Local Hold'em - " || true)
    chat=$(await_window 10 " Options\$" || true)
    if [ -z "$table" ] || [ -z "$chat" ]; then
      echo "run: chat: no table or chat window on the small screen; no chat-window shot"
      exit 0
    fi
    # A line said at the table comes back from the room into the window's conversation.
    sleep 2
    xdotool windowraise "$chat"
    xdotool mousemove --window "$chat" 100 130 click 1 # its input line
    xdotool type --delay 20 "Good luck, all"
    xdotool key Return
    sleep 1.5
    shot chat-window
  )
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
chat_small_screen "$buddies_password"
