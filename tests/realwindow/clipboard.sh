#!/usr/bin/env bash
# Copy and paste on the real clipboard: add Label 1 with the toolbar, click
# it, F4 and type 600 into Left, Return; Ctrl+C, Ctrl+V; export and compare
# the two label lines. Then a second instance, started while the first
# still owns the clipboard, pastes the same label and exports it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
first=""; second=""
trap 'kill $first $second 2>/dev/null || true; rm -rf "$work"' EXIT

# label_lines: each label's Control line and Position line of the written
# Interface.xml, as plain text.
label_lines() {
  iconv -f UTF-16LE -t UTF-8 "$work/bin/Interface.xml" | tr -d '\r' | grep -A1 'Id="Lbl' | sed 's/^ *//'
}

launch
first=$pid
palette="$(wait_window_of "$first" "Vantrel Window Designer")"
surface="$(wait_window_of "$first" "New Dialog")"
read -r px py _ _ <<<"$(geometry "$palette")"
menubar_bottom=$(( $(xwininfo -id "$palette" | awk '/Height:/ {print $2}') - 36 ))
window_shot "$surface" "$work/empty.png"
xdotool mousemove $((px + 16)) $((py + menubar_bottom + 15)) click 1
wait_changed "$surface" "$work/empty.png" "the toolbar adds Label 1"
# Label 1 lands at 3142, 2002 twips: pixels 209..241 x 133..146. Click its
# body left of the move handle; the click gives the surface the keyboard.
window_shot "$surface" "$work/added.png"
click_at "$surface" 211 140
wait_changed "$surface" "$work/added.png" "the click frames Label 1"
wait_focus "$surface" "the click gives the surface the keyboard"

# The Properties window comes with the View menu; a build without it keeps
# the label where it was added.
left=3142
if LC_ALL=C grep -qaP '&\x00P\x00r\x00o\x00p\x00e\x00r\x00t\x00i\x00e\x00s\x00' "$program"; then
  xdotool key F4
  properties="$(wait_window_of "$first" "Properties")"
  xdotool windowfocus --sync "$properties" 2>/dev/null || true
  wait_focus "$properties" "F4 shows the Properties window, which takes the keyboard"
  # Alt+L goes to the Left field.
  xdotool key --clearmodifiers alt+l ctrl+a
  xdotool type --delay 20 "600"
  window_shot "$surface" "$work/framed.png"
  xdotool key Return
  wait_changed "$surface" "$work/framed.png" "Return moves Label 1"
  "$screenshot" "$artifacts/properties.png"
  xdotool windowfocus --sync "$surface" 2>/dev/null || true
  wait_focus "$surface" "the surface has the keyboard again"
  left=600
else
  echo "SKIP: F4 and Left: this build has no Properties window; Label 1 stays at Left 3142"
fi

window_shot "$surface" "$work/copied.png"
xdotool key ctrl+c
xdotool key ctrl+v
wait_changed "$surface" "$work/copied.png" "Ctrl+C, Ctrl+V adds the copy"
"$screenshot" "$artifacts/pasted.png"

export_with_keyboard "Clipboard" "IDD_CLIP" "$palette"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface-first.xml"
# Left and Top in host units of 22.5 twips; the copy one grid step (six
# pixels, 90 twips) right and below, numbered Label 2, with the same words.
host() { printf '%s' "$1" | awk '{v = $1 / 22.5; s = sprintf("%.2f", v); sub(/\.?0+$/, "", s); print s}'; }
expected="<Control xsi:type=\"StaticControl\" Id=\"Lbl1\">
<Position Left=\"$(host "$left")\" Top=\"88.98\" Width=\"21.33\"/>
--
<Control xsi:type=\"StaticControl\" Id=\"Lbl2\">
<Position Left=\"$(host $((left + 90)))\" Top=\"92.98\" Width=\"21.33\"/>"
expect_eq "$(label_lines)" "$expected" "Label 1 and its pasted copy in Interface.xml"
iconv -f UTF-16LE -t UTF-8 "$work/bin/Interface.xml" | grep -c '<Caption>Label 1</Caption>' | grep -qx 2 ||
  { echo "FAIL: the copy does not keep the words Label 1" >&2; exit 1; }
echo "ok: the copy keeps the words"
rm "$work/bin/Interface.xml"

# The second instance's windows come up over the first's.
launch
second=$pid
palette2="$(wait_window_of "$second" "Vantrel Window Designer")"
surface2="$(wait_window_of "$second" "New Dialog")"
click_at "$surface2" 10 10
xdotool windowfocus --sync "$surface2" 2>/dev/null || true
wait_focus "$surface2" "the second instance's surface has the keyboard"
window_shot "$surface2" "$work/second-empty.png"
xdotool key ctrl+v
wait_changed "$surface2" "$work/second-empty.png" "Ctrl+V in the second instance adds the copy"
"$screenshot" "$artifacts/second-pasted.png"
export_with_keyboard "Clipboard" "IDD_CLIP" "$palette2"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: the second instance wrote no Interface.xml" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface-second.xml"
expected="<Control xsi:type=\"StaticControl\" Id=\"Lbl1\">
<Position Left=\"$(host $((left + 90)))\" Top=\"92.98\" Width=\"21.33\"/>"
expect_eq "$(label_lines)" "$expected" "the second instance pasted Label 1 from the first one's clipboard"
