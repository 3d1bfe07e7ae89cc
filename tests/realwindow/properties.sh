#!/usr/bin/env bash
# Click a label, F4, type 600 into Left with the keyboard alone, Return, export,
# and check the label's place in Interface.xml. Then the second start shows the
# Properties window again, where it was; a first start showed none.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch_label_design
wait_window "Vantrel Window Designer" >/dev/null
surface="$(wait_window "Drag test")"
if xdotool search --onlyvisible --name "^Properties\$" >/dev/null 2>&1; then
  echo "FAIL: a first start shows the Properties window" >&2
  exit 1
fi
read -r sx sy _ _ <<<"$(geometry "$surface")"

# The label covers pixels 27..48 x 20..32.
window_shot "$surface" "$work/unselected.png"
xdotool mousemove $((sx + 40)) $((sy + 25)) click 1
wait_changed "$surface" "$work/unselected.png" "the click frames the label"
wait_focus "$surface" "the click gives the surface the keyboard"
xdotool key F4
properties="$(wait_window "Properties")"
wait_focus "$properties" "F4 gives the Properties window the keyboard"
# Alt+L: the Left field, by its label's access key.
xdotool key --clearmodifiers alt+l ctrl+a
xdotool type --delay 20 "600"
window_shot "$surface" "$work/framed.png"
xdotool key Return
wait_changed "$surface" "$work/framed.png" "Return moves the label"
"$screenshot" "$artifacts/properties.png"

export_with_keyboard "Properties test" "IDD_PROPS"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
position="$(iconv -f UTF-16LE -t UTF-8 "$work/bin/Interface.xml" | tr -d '\r' | grep 'Position Left' || true)"
# Left 600 twips is 26.67 units; Top 300 and Width 335 as they were.
expect_eq "$(echo "$position" | sed 's/^ *//')" '<Position Left="26.67" Top="13.33" Width="14.89"/>' \
  "the label's Left typed into Properties"

read -r qx qy _ _ <<<"$(geometry "$properties")"
# Shown from the View menu, the window is remembered at once, however the
# program ends.
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

launch
wait_window "Vantrel Window Designer" >/dev/null
again="$(wait_window "Properties")"
read -r ax ay _ _ <<<"$(geometry "$again")"
expect_eq "$ax $ay" "$qx $qy" "the Properties window where it was"
"$screenshot" "$artifacts/second-start.png"
