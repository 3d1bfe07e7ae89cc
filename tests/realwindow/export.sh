#!/usr/bin/env bash
# Start the program, add a label and a button with the toolbar, run the export
# wizard with the keyboard only, and compare Interface.xml byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

launch
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"
wait_focus "$palette" "the palette has the keyboard"
window_shot "$surface" "$work/empty.png"
read -r px py _ _ <<<"$(geometry "$palette")"
# Toolbar buttons "label" and "button": 32 pixels apart, below the menu bar.
menubar_bottom=$(( $(xwininfo -id "$palette" | awk '/Height:/ {print $2}') - 36 ))
xdotool mousemove $((px + 16)) $((py + menubar_bottom + 15)) click 1
xdotool mousemove $((px + 4 * 32 + 16)) $((py + menubar_bottom + 15)) click 1
wait_changed "$surface" "$work/empty.png" "the toolbar adds to the surface"

export_with_keyboard "My Window" "IDD_MAIN"
wait_modal >/dev/null
"$screenshot" "$artifacts/export-done.png"
close_message_box
wait_file "$work/bin/Interface.xml" "Create XML wrote Interface.xml"

cat >"$work/expected.txt" <<'XML'
<Interfaces xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
   <Window Id="IDD_MAIN" Version="1">
       <Attributes>
           <Caption>My Window</Caption>
       </Attributes>

       <TitleBar>
           <Title><Text>My Window</Text></Title>
       </TitleBar>
       <Position Width="300.67" Height="204.88"/>
       <DialogTmpl/>

       <Controls>


           <Control xsi:type="StaticControl" Id="Lbl1">
                <Position Left="139.64" Top="88.98" Width="21.33"/>
                <Caption>Label 1</Caption>
           </Control>





           <Control xsi:type="ButtonControl" Id="Btn1">
                <Position Left="120.67" Top="84.98" Width="59.33"/>
                <Caption>Button 1</Caption>
           </Control>
       </Controls>
   </Window>
</Interfaces>
XML
utf16_document "$work/expected.txt" "$work/expected.xml"
[ -f "$work/bin/Interface.xml" ] || { echo "FAIL: no Interface.xml was written" >&2; exit 1; }
cp "$work/bin/Interface.xml" "$artifacts/Interface.xml"
if ! cmp "$work/expected.xml" "$work/bin/Interface.xml"; then
  echo "FAIL: Interface.xml differs from the expected bytes" >&2
  exit 1
fi
echo "ok: Interface.xml has the expected bytes"
