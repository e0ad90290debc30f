# Player notes from a damaged file: the editor says so once, on opening, shows the notes and
# offers no Save, Add Custom Note or Remove. The file is put back as it was afterwards.
readonly_notes=$run/documents/PlayerNotes/$demo_name.pnt
readonly_close=(292 390) # the editor's Close
if [ -s "$readonly_notes" ]; then
  cp "$readonly_notes" "$run/notes-kept.pnt"
  printf '\x02' | dd of="$readonly_notes" bs=1 seek=0 conv=notrunc status=none # version 2
  lobby_option 1
  readonly_box=$(find_window "Player note error" || true)
  if [ -n "$readonly_box" ]; then
    sleep 0.5
    shot notes-readonly-box
    xdotool windowfocus --sync "$readonly_box" key Return 2>/dev/null || close_window "$readonly_box"
  else
    echo "run: notes: no box for the damaged file" >&2
  fi
  readonly_editor=$(await_window 30 "^Player Note" || true)
  if [ -n "$readonly_editor" ]; then
    sleep 0.5
    shot notes-readonly
    xdotool windowraise "$readonly_editor" 2>/dev/null || true
    xdotool mousemove --window "$readonly_editor" "${readonly_close[@]}" click 1
    sleep 0.5
  else
    echo "run: notes: no editor for the damaged file" >&2
  fi
  cp "$run/notes-kept.pnt" "$readonly_notes"
else
  echo "run: notes: no notes file to damage" >&2
fi
