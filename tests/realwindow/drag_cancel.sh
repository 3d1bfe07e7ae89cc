#!/usr/bin/env bash
# A drag cut off halfway leaves nothing behind. The move handle is pressed and
# moved, then Escape is pressed before the release; then the same again with
# Alt+F, which opens the File menu (closed with Escape after the release).
# Each time the surface must look exactly as before the drag: no band, the
# handles around the label where it was. An ordinary drag afterwards still
# works, and the export shows the label where that drag alone put it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch_label_design
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "Drag test")"
wait_focus "$palette" "the palette has the keyboard"
read -r sx sy sw sh <<<"$(geometry "$surface")"

# surface_shot NAME: the surface's pixels alone.
surface_shot() {
  "$screenshot" "$artifacts/$1.png" "$sx" "$sy" "$sw" "$sh"
}
expect_same_pixels() {
  if ! cmp -s "$artifacts/$1.png" "$artifacts/$2.png"; then
    echo "FAIL: $3: $1.png differs from $2.png" >&2
    exit 1
  fi
  echo "ok: $3"
}
# press_on_handle_and_move: presses the move handle and moves the pointer 12
# pixels right and down, far enough for the band to leave the label.
press_on_handle_and_move() { press_and_move $((sx + 38)) $((sy + 27)) 4 8 12; }

# The label covers pixels 27..48 x 20..32; the move handle then stands at 30,19.
surface_shot unselected
xdotool mousemove $((sx + 40)) $((sy + 25)) click 1
wait_changed "$surface" "$artifacts/unselected.png" "the click frames the label"
surface_shot selected
past_double_click

press_on_handle_and_move
wait_changed "$surface" "$artifacts/selected.png" "the drag shows on the surface"
surface_shot dragging
if cmp -s "$artifacts/dragging.png" "$artifacts/selected.png"; then
  echo "FAIL: the drag shows nothing on the surface" >&2
  exit 1
fi
xdotool key Escape
wait_shows "$surface" "$artifacts/selected.png" "Escape takes the drag off the surface"
surface_shot escape-pressed
expect_same_pixels escape-pressed selected "Escape during the drag: no band, the handles back where they were"
xdotool mouseup 1
# What is checked is that nothing changes, and no state tells that the
# program has taken the release in: this pause gives it the time a release
# takes to show.
sleep 0.4
surface_shot escape-released
expect_same_pixels escape-released selected "the release after Escape changes nothing"

press_on_handle_and_move
# Not --clearmodifiers: that would let the mouse button up first.
xdotool key alt+f
wait_menu "Alt+F opens the File menu during the drag"
"$screenshot" "$artifacts/file-menu-during-drag.png"
xdotool mouseup 1
xdotool key Escape
wait_no_menu "Escape closes the File menu"
wait_shows "$surface" "$artifacts/selected.png" "the drag is off the surface after the menu"
surface_shot menu-closed
expect_same_pixels menu-closed selected "Alt+F during the drag: no band, the handles back where they were"

# An ordinary drag of the move handle, 6 pixels right and 6 down.
press_and_move $((sx + 38)) $((sy + 27)) 2 4 6
wait_changed "$surface" "$artifacts/selected.png" "the last drag shows on the surface"
surface_shot last-drag
xdotool mouseup 1
wait_changed "$surface" "$artifacts/last-drag.png" "the release drops the label"
surface_shot dropped

export_with_keyboard "Drag test" "IDD_DRAG"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
# From (400, 300) to (450, 360); width 335 twips.
position="$(iconv -f UTF-16LE -t UTF-8 "$work/bin/Interface.xml" | tr -d '\r' | grep 'Position Left' || true)"
expect_eq "$(echo "$position" | sed 's/^ *//')" '<Position Left="20" Top="16" Width="14.89"/>' "only the last drag moved the label"
