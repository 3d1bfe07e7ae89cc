#!/usr/bin/env bash
# Editing with the keyboard and the Arrange menu in a real window: click a
# label, press Right twice and Shift+Down once, Ctrl+click a button,
# Arrange > Align Tops, export, and check where both ended up.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

write_dialog "$work/arrange.dlg" "Begin Form" "  Name = Dialog1" "  Text = Arrange test" "  Left = 2745" "  Top = 3135" \
  "  Width = 6765" "  Height = 4200" "End" \
  "Begin Label" "  Name = Label_1" "  Text = Move me" "  Left = 400" "  Top = 300" "  Width = 335" \
  "  Height = 195" "End" \
  "Begin Button" "  Name = Button_1" "  Text = Reference" "  Left = 2000" "  Top = 900" "  Width = 1335" \
  "  Height = 375" "End"

launch "$work/arrange.dlg"
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "Arrange test")"
read -r sx sy _ _ <<<"$(geometry "$surface")"

# The label covers pixels 27..48 x 20..32, its move handle 29..44 x 18..33:
# click its body left of the handle. The click gives the surface the keyboard.
window_shot "$surface" "$work/before.png"
xdotool mousemove $((sx + 28)) $((sy + 21)) click 1
wait_changed "$surface" "$work/before.png" "the click frames the label"
wait_focus "$surface" "the click gives the surface the keyboard"
window_shot "$surface" "$work/framed.png"
xdotool key Right
xdotool key Right
xdotool key shift+Down
wait_changed "$surface" "$work/framed.png" "the keys move the label"
"$screenshot" "$artifacts/after-keys.png"

# The button covers pixels 133..221 x 60..84.
window_shot "$surface" "$work/one-selected.png"
xdotool mousemove $((sx + 140)) $((sy + 64)) keydown ctrl click 1 keyup ctrl
wait_changed "$surface" "$work/one-selected.png" "Ctrl+click frames the button too"
"$screenshot" "$artifacts/two-selected.png"

xdotool windowfocus --sync "$palette" 2>/dev/null || true
wait_focus "$palette" "the palette has the keyboard"
xdotool key --clearmodifiers alt+r
wait_menu "Alt+R opens the Arrange menu"
"$screenshot" "$artifacts/arrange-menu.png"
window_shot "$surface" "$work/two-selected.png"
xdotool key t
wait_no_menu "T runs Align Tops"
wait_changed "$surface" "$work/two-selected.png" "Align Tops moves the label"
"$screenshot" "$artifacts/aligned.png"

export_with_keyboard "Arrange test" "IDD_ARRANGE"
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
positions="$(iconv -f UTF-16LE -t UTF-8 "$work/bin/Interface.xml" | tr -d '\r' | grep 'Position Left' | sed 's/^ *//')"
# Right twice: 400 to 450 to 540; Shift+Down: the bottom 495 to 540 (not
# exported). Align Tops to the button, framed last: 900 twips, 40 host units.
expect_eq "$(echo "$positions" | sed -n 1p)" '<Position Left="24" Top="40" Width="14.89"/>' "label after keys and Align Tops"
expect_eq "$(echo "$positions" | sed -n 2p)" '<Position Left="88.89" Top="40" Width="59.33"/>' "button, the reference"
