#!/usr/bin/env bash
# Start with a design, click a control, drag its move handle 6 pixels right and
# 6 down, Align from the empty surface's menu, export, and check where the
# control ended up in Interface.xml.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch_label_design
wait_window "Vantrel Window Designer" >/dev/null
surface="$(wait_window "Drag test")"
read -r sx sy _ _ <<<"$(geometry "$surface")"

# The label covers pixels 27..48 x 20..32; the move handle then stands at 30,19.
window_shot "$surface" "$work/before.png"
xdotool mousemove $((sx + 40)) $((sy + 25)) click 1
wait_changed "$surface" "$work/before.png" "the click frames the label"
"$screenshot" "$artifacts/selected.png"
window_shot "$surface" "$work/selected.png"
past_double_click
press_and_move $((sx + 38)) $((sy + 27)) 2 4 6
wait_changed "$surface" "$work/selected.png" "the drag shows on the surface"
"$screenshot" "$artifacts/dragging.png"
window_shot "$surface" "$work/dragging.png"
xdotool mouseup 1
wait_changed "$surface" "$work/dragging.png" "the release drops the label"
"$screenshot" "$artifacts/dropped.png"

# Tools menu on the empty surface: Design Mode, Align.
window_shot "$surface" "$work/dropped.png"
xdotool mousemove $((sx + 300)) $((sy + 200)) click 3
wait_menu "a right click on the empty surface opens the Tools menu"
xdotool key Down Down Return
wait_no_menu "Return runs Align"
wait_changed "$surface" "$work/dropped.png" "Align moves the label"

export_with_keyboard "Drag test" "IDD_DRAG"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
# (450, 360) after the drag; Align gives (400, 400); width 335 twips.
position="$(iconv -f UTF-16LE -t UTF-8 "$work/bin/Interface.xml" | tr -d '\r' | grep 'Position Left' || true)"
expect_eq "$(echo "$position" | sed 's/^ *//')" '<Position Left="17.78" Top="17.78" Width="14.89"/>' "dragged and aligned label"
