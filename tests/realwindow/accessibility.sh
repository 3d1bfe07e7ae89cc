#!/usr/bin/env bash
# The design as a screen reader sees it: the program runs with accessibility
# on, in a D-Bus session of its own with the AT-SPI bus and registry, and a
# separate process reads the surface's children (roles, names, places and
# states) over that bus. F6 then takes the keyboard to the surface, and Tab
# and Shift+Tab move the selected and focused states from control to control.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# A private session bus, so the test never talks to a desktop's own.
if [ -z "${VANTREL_PRIVATE_BUS:-}" ]; then
  VANTREL_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/lib.sh"
begin_test "$@"

# The AT-SPI bus, launched now rather than on the first request; the
# registry on it is started by the bus itself when the reader first asks.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; kill "$launcher" 2>/dev/null || true; rm -rf "$work"' EXIT
# Waits for the launcher to own its name: asking the bus itself for it would
# have D-Bus start a second launcher.
bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
for _ in $(seq 300); do
  bus_up && break
  kill -0 "$launcher" 2>/dev/null || { echo "FAIL: the AT-SPI bus launcher ended" >&2; exit 1; }
  sleep 0.2
done
bus_up || { echo "FAIL: the AT-SPI bus did not come up" >&2; exit 1; }

# One control of every kind, each 60 x 20 pixels at whole pixels (15 twips
# each), bottom of the stacking order first; the button has no words.
write_dialog "$work/access.dlg" "Begin Form" "  Name = Dialog1" "  Text = Access test" "  Left = 2745" \
  "  Top = 3135" "  Width = 6765" "  Height = 4200" "End" \
  "Begin Label" "  Name = Label_1" "  Text = First name" "  Left = 450" "  Top = 300" "  Width = 900" \
  "  Height = 300" "End" \
  "Begin TextBox" "  Name = Text_1" "  Text = Ann" "  Left = 1500" "  Top = 300" "  Width = 900" \
  "  Height = 300" "End" \
  "Begin EditBox" "  Name = Edit_1" "  Text = Notes" "  Left = 450" "  Top = 750" "  Width = 900" \
  "  Height = 300" "End" \
  "Begin CheckBox" "  Name = Check_1" "  Text = Keep me posted" "  Left = 1500" "  Top = 750" \
  "  Width = 900" "  Height = 300" "End" \
  "Begin OptionBtn" "  Name = Option_1" "  Text = Paper" "  Left = 450" "  Top = 1200" "  Width = 900" \
  "  Height = 300" "End" \
  "Begin Button" "  Name = Button_1" '  Text = ""' "  Left = 1500" "  Top = 1200" "  Width = 900" \
  "  Height = 300" "End"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch "$work/access.dlg"
surface="$(wait_window "Access test")"
read -r sx sy _ _ <<<"$(geometry "$surface")"
reader=(/usr/bin/python3 "$here/atspi_surface.py")

children="$("${reader[@]}" children "Access test")"
echo "$children" >"$artifacts/children.txt"
expected="label|First name|$((sx + 30)) $((sy + 20)) 60 20
text|Ann|$((sx + 100)) $((sy + 20)) 60 20
text|Notes|$((sx + 30)) $((sy + 50)) 60 20
check box|Keep me posted|$((sx + 100)) $((sy + 50)) 60 20
radio button|Paper|$((sx + 30)) $((sy + 80)) 60 20
push button|Btn1|$((sx + 100)) $((sy + 80)) 60 20"
expect_eq "$(cut -d'|' -f1-3 <<<"$children")" "$expected" "the surface's children: roles, names and places"
for row in $(cut -d'|' -f4 <<<"$children"); do
  case ",$row," in
    *,selectable,*focusable,* | *,focusable,*selectable,*) ;;
    *) echo "FAIL: a child is not selectable and focusable: $row" >&2; exit 1 ;;
  esac
done
echo "ok: every child is selectable and focusable"

# The palette has the keyboard at start; F6 takes it to the surface, as a
# user without a mouse would, with nothing framed yet.
palette="$(wait_window "Vantrel Window Designer")"
wait_focus "$palette" "the palette has the keyboard at start"
xdotool key F6
wait_focus "$surface" "F6 gives the surface the keyboard"
xdotool key Tab
"${reader[@]}" wait-framed "Access test" "First name" >/dev/null
echo "ok: Tab frames the bottom control"
xdotool key Tab
"${reader[@]}" wait-framed "Access test" "Ann" >/dev/null
echo "ok: Tab moves to the next control"
xdotool key shift+Tab shift+Tab
"${reader[@]}" wait-framed "Access test" "Btn1" >/dev/null
echo "ok: Shift+Tab goes back and wraps to the top control"
"$screenshot" "$artifacts/framed-by-tab.png"
xdotool key F6
wait_focus "$palette" "F6 gives the keyboard back to the palette"
