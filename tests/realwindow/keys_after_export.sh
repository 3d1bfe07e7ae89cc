#!/usr/bin/env bash
# After Create XML has run to its success message and the message is closed,
# the keyboard works on the palette at once, with no click: Ctrl+Z takes back
# the last add, which a second export shows.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"
wait_focus "$palette" "the palette has the keyboard"
read -r px py _ _ <<<"$(geometry "$palette")"
menubar_bottom=$(( $(xwininfo -id "$palette" | awk '/Height:/ {print $2}') - 36 ))
# Two labels from the toolbar's first button.
window_shot "$surface" "$work/empty.png"
xdotool mousemove $((px + 16)) $((py + menubar_bottom + 15)) click 1
wait_changed "$surface" "$work/empty.png" "the first label is added"
xdotool mousemove $((px + 16)) $((py + 200)) click 1
# A pause, not a wait: a second click on the same button within the
# double-click interval of the first would be a double-click, and only time
# keeps them apart.
sleep 0.5
# The second label covers the first exactly, so nothing shows of it: the
# export below, which the program takes in after this click, counts it.
xdotool mousemove $((px + 16)) $((py + menubar_bottom + 15)) click 1
# The pointer leaves the palette: nothing below may be a click on it.
xdotool mousemove 5 1000

export_keyboard_only() {
  export_with_keyboard "Keys" "IDD_KEYS"
  wait_window "Vantrel Window Designer - Create XML" >/dev/null
  close_message_box
  wait_gone "Vantrel Window Designer - Create XML"
  wait_focus "$palette" "the palette has the keyboard after the message"
  cp "$work/bin/Interface.xml" "$work/$1.xml"
  rm "$work/bin/Interface.xml"
}

# The export itself activates the palette with the keyboard, as a user would
# with Alt+Tab: the first export only brings the program to the state under test.
export_keyboard_only two
labels_in() { iconv -f UTF-16LE -t UTF-8 "$1" | grep -c 'StaticControl' || true; }
expect_eq "$(labels_in "$work/two.xml")" 2 "the first export holds both labels"

# No click and no activation from outside: the keys go to the program as they are.
# Nothing shows of the second label going either: the export tells.
xdotool key --clearmodifiers ctrl+z
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu"
xdotool key c
step="$(wait_window_sized "Vantrel Window Designer - Create XML" 297x206)"
wait_focus "$step" "the caption step has the keyboard"
# Both steps keep their texts, and their focus on OK, from the first export.
xdotool key space
step="$(wait_window_sized "Vantrel Window Designer - Create XML" 438x144)"
wait_focus "$step" "the window ID step has the keyboard"
xdotool key space
wait_unmapped "$step" "OK closes the window ID step"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: the second export wrote nothing" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/after-undo.xml"
expect_eq "$(labels_in "$work/bin/Interface.xml")" 1 "Ctrl+Z right after the export took back the second label"
