#!/usr/bin/env bash
# A wizard step that is shown again comes up on top of every other window of
# the program, with the keyboard, although no window manager raises or
# activates anything:
#   1. File > Create XML while the window ID step is open;
#   2. Create XML, OK, Cancel in the window ID step, Create XML again;
#   3. after a completed export: Create XML, Cancel, Create XML, OK.
# And Cancel in one step brings the palette forward but leaves the other step,
# still open, above it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"
wait_focus "$palette" "the palette has the keyboard"

step_title="Vantrel Window Designer - Create XML"
caption_size="297x206"
id_size="438x144"

# expect_in_front STEP WHAT: STEP is above the palette and the surface and has the keyboard.
expect_in_front() {
  expect_above "$1" "$palette" "$2: above the palette"
  expect_above "$1" "$surface" "$2: above the surface"
  wait_focus "$1" "$2: has the keyboard"
}

create_xml_from_the_keyboard() {
  xdotool key --clearmodifiers alt+f
  wait_menu "Alt+F opens the File menu"
  xdotool key c
}

# 1. File > Create XML with the mouse while the window ID step is open.
create_xml_from_the_keyboard
caption="$(wait_window_sized "$step_title" "$caption_size")"
xdotool type --delay 20 "First"
click_at "$caption" 240 192 # OK
id="$(wait_window_sized "$step_title" "$id_size")"
click_at "$palette" 20 10 # the File menu
wait_menu "a click opens the File menu"
xdotool key c
caption="$(wait_window_sized "$step_title" "$caption_size")"
"$screenshot" "$artifacts/caption-step-over-id-step.png"
expect_above "$caption" "$id" "the caption step brought up while the window ID step is open: above that step"
expect_in_front "$caption" "the caption step brought up while the window ID step is open"

# Cancel there: the palette comes forward, the window ID step stays above it.
click_at "$caption" 152 192 # Cancel
wait_focus "$palette" "Cancel in the caption step gives the keyboard to the palette"
expect_above "$id" "$palette" "the window ID step still open after Cancel in the caption step: above the palette"
expect_above "$id" "$surface" "the window ID step still open after Cancel in the caption step: above the surface"

# 2. Create XML, OK, Cancel in the window ID step, Create XML.
create_xml_from_the_keyboard
caption="$(wait_window_sized "$step_title" "$caption_size")"
xdotool type --delay 20 "Second"
click_at "$caption" 240 192 # OK
id="$(wait_window_sized "$step_title" "$id_size")"
click_at "$id" 304 128 # Cancel
wait_gone "$step_title"
wait_focus "$palette" "Cancel gives the keyboard to the palette"
create_xml_from_the_keyboard
caption="$(wait_window_sized "$step_title" "$caption_size")"
"$screenshot" "$artifacts/caption-step-again.png"
expect_in_front "$caption" "the caption step shown again after a cancelled window ID step"

# 3. A completed export, then Create XML, Cancel, Create XML, OK.
click_at "$caption" 240 192 # OK
id="$(wait_window_sized "$step_title" "$id_size")"
click_at "$id" 248 105 # into the window ID box
wait_focus "$id" "the window ID step has the keyboard"
xdotool type --delay 20 "IDD_FRONT"
click_at "$id" 392 128 # OK: the export runs
close_message_box
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
wait_gone "$step_title"
create_xml_from_the_keyboard
caption="$(wait_window_sized "$step_title" "$caption_size")"
expect_in_front "$caption" "the caption step shown again after an export"
click_at "$caption" 152 192 # Cancel
wait_gone "$step_title"
create_xml_from_the_keyboard
caption="$(wait_window_sized "$step_title" "$caption_size")"
click_at "$caption" 240 192 # OK with an empty caption: the question, answered Yes
close_message_box
id="$(wait_window_sized "$step_title" "$id_size")"
"$screenshot" "$artifacts/id-step-again.png"
expect_in_front "$id" "the window ID step shown again after an export"
