#!/usr/bin/env bash
# Edit a window that was exported before: File > Open… an Interface.xml
# (typed into the file dialog), then Create XML, taking the caption and the
# window ID that the steps offer with OK alone. The Interface.xml written
# must equal the one opened, byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
input="$work/exported before/Interface.xml"
mkdir -p "$work/exported before"
cp "$4" "$input"

launch
palette="$(wait_window "Vantrel Window Designer")"
wait_window "New Dialog" >/dev/null
xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus --sync "$palette"
wait_focus "$palette" "the palette has the keyboard"
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu"
xdotool key o
dialog="$(wait_window "Open")"
wait_focus "$dialog" "File > Open… shows the file dialog"
"$screenshot" "$artifacts/open-dialog.png"
xdotool type --delay 10 "$input"
xdotool key Return
wait_gone "Open"
# The surface takes the caption of the window described.
wait_window "Order Form" >/dev/null
"$screenshot" "$artifacts/opened.png"
echo "ok: File > Open… put the window described on the surface"

xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus --sync "$palette"
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu again"
xdotool key c
# The two steps share a title; their sizes tell them apart.
step="$(wait_window_sized "Vantrel Window Designer - Create XML" 297x206)"
wait_focus "$step" "the caption step is up"
"$screenshot" "$artifacts/caption-step.png"
# The caption step opens with the focus in its input, which holds the
# caption offered: Tab to OK and press it.
xdotool key Tab space
step="$(wait_window_sized "Vantrel Window Designer - Create XML" 438x144)"
wait_focus "$step" "the window ID step is up"
"$screenshot" "$artifacts/window-id-step.png"
# The window ID step opens with the focus on Cancel; OK follows.
xdotool key Tab space
wait_file "$work/bin/Interface.xml" "Create XML wrote Interface.xml"
close_message_box
[ -s "$work/bin/Interface.xml" ] || { echo "FAIL: Create XML wrote no Interface.xml" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
if ! cmp "$input" "$work/bin/Interface.xml"; then
  echo "FAIL: the Interface.xml written differs from the one opened" >&2
  exit 1
fi
echo "ok: Create XML with the offered caption and window ID wrote the opened Interface.xml again"
