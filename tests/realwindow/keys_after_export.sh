#!/usr/bin/env bash
# After Create XML has run to its success message and the message is closed,
# the keyboard works on the palette at once, with no click: Ctrl+Z takes back
# the last add, which a second export shows.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch
palette="$(wait_window "Vantrel Window Designer")"
wait_window "New Dialog" >/dev/null
wait_focus "$palette" "the palette has the keyboard"
read -r px py _ _ <<<"$(geometry "$palette")"
menubar_bottom=$(( $(xwininfo -id "$palette" | awk '/Height:/ {print $2}') - 36 ))
# Two labels from the toolbar's first button.
xdotool mousemove $((px + 16)) $((py + menubar_bottom + 15)) click 1
sleep 0.3
xdotool mousemove $((px + 16)) $((py + 200)) click 1
sleep 0.3
xdotool mousemove $((px + 16)) $((py + menubar_bottom + 15)) click 1
sleep 0.3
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
xdotool key --clearmodifiers ctrl+z
sleep 0.3
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key c
wait_window "Vantrel Window Designer - Create XML" >/dev/null
sleep 0.3
# Both steps keep their texts, and their focus on OK, from the first export.
xdotool key space
sleep 0.5
xdotool key space
sleep 0.5
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: the second export wrote nothing" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/after-undo.xml"
expect_eq "$(labels_in "$work/bin/Interface.xml")" 1 "Ctrl+Z right after the export took back the second label"
