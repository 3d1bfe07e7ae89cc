#!/usr/bin/env bash
# Keep the user's work: add controls, Ctrl+S, type a path into the file
# dialog and press Return; quit; start the program with the design file on
# the command line and export. The Interface.xml must equal, byte for byte,
# the one exported before quitting. Then start with the design file once
# more and resize the design window at once: that is a change, so the exit
# question offers to save it, and Return saves the new size.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
design="$work/designs/My Design.vwd"
mkdir -p "$work/designs"

launch
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"
wait_focus "$palette" "the palette has the keyboard"
window_shot "$surface" "$work/empty.png"
read -r px py _ _ <<<"$(geometry "$palette")"
menubar_bottom=$(( $(xwininfo -id "$palette" | awk '/Height:/ {print $2}') - 36 ))
# Toolbar: label, text box, check box, then label again.
for button in 0 1 2 0; do
  xdotool mousemove $((px + button * 32 + 16)) $((py + menubar_bottom + 15)) click 1
done
wait_changed "$surface" "$work/empty.png" "the toolbar adds to the surface"

xdotool key ctrl+s
dialog="$(wait_window "Save As")"
wait_focus "$dialog" "Ctrl+S shows the file dialog"
"$screenshot" "$artifacts/save-dialog.png"
# The file name field has the focus and holds a suggested name: replace it.
xdotool key ctrl+a
xdotool type --delay 10 "$design"
xdotool key Return
wait_gone "Save As"
wait_file "$design" "the design file is there"
[ -s "$design" ] || { echo "FAIL: no design file was written" >&2; exit 1; }
echo "ok: Ctrl+S wrote the design file"
cp "$design" "$artifacts/"

# The palette's title now names the file.
wait_window "My Design.vwd — Vantrel Window Designer" >/dev/null
echo "ok: the title names the saved file"
export_with_keyboard "Saved" "IDD_SAVED" "$palette"
close_message_box
cp "$work/bin/Interface.xml" "$work/before.xml"

# Saved, so the exit question is the plain one: Return answers Yes.
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu"
xdotool key x
wait_modal >/dev/null
"$screenshot" "$artifacts/exit-question.png"
xdotool key Return
wait_exit "$pid"
echo "ok: the program ended after the plain exit question"
rm "$work/bin/Interface.xml"

launch "$design"
palette="$(wait_window "My Design.vwd — Vantrel Window Designer")"
wait_window "New Dialog" >/dev/null
wait_focus "$palette" "the palette has the keyboard after the start"
"$screenshot" "$artifacts/reopened.png"
export_with_keyboard "Saved" "IDD_SAVED" "$palette"
close_message_box
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
if ! cmp "$work/before.xml" "$work/bin/Interface.xml"; then
  echo "FAIL: the export after reopening differs from the one before quitting" >&2
  exit 1
fi
echo "ok: the export after reopening is byte for byte the one before quitting"
grep -c '"kind"' "$design" | grep -qx 4 || { echo "FAIL: the design file does not hold four elements" >&2; exit 1; }

# The window given another size at once after the start with the file is a
# change of the user's, however soon it comes.
window_width() { grep -m1 '"width"' "$design" | tr -dc '0-9'; }
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu"
xdotool key x
wait_modal >/dev/null
xdotool key Return
wait_exit "$pid"
saved_width="$(window_width)"
launch "$design"
palette="$(wait_window "My Design.vwd — Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"
read -r _ _ sw sh <<<"$(geometry "$surface")"
xdotool windowsize "$surface" $((sw + 60)) $((sh + 40))
for _ in $(seq 50); do
  read -r _ _ w _ <<<"$(geometry "$surface")"
  [ "$w" = $((sw + 60)) ] && break
  sleep 0.1
done
expect_eq "$w" $((sw + 60)) "the design window has the new size"
xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus --sync "$palette"
wait_focus "$palette" "the palette has the keyboard after the resize"
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu"
xdotool key x
question="$(wait_window "Vantrel Window Designer - Exit")"
wait_focus "$question" "the exit question has the keyboard"
"$screenshot" "$artifacts/exit-question-after-resize.png"
# The question that offers to save has Save as its default button; the plain
# one would end the program with Yes, saving nothing.
xdotool key Return
wait_exit "$pid"
pid=""
expect_eq "$(window_width)" $((saved_width + 60 * 15)) "the exit saved the size given at once after the start"
