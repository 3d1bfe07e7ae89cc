#!/usr/bin/env bash
# The built program starts under a real X server: both windows appear with
# their titles, client sizes and positions, the surface above the palette that
# owns it, and the palette has the keyboard without any click (there is no
# window manager to give it). File > Exit answered No gives the keyboard back
# to the palette; answered Yes (the default) it ends the program. Screenshots
# are kept in the artifacts folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
launch

palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"
# Start-up ends with the palette taking the keyboard: the windows stand
# where they stay.
wait_focus "$palette" "the palette is active after start-up"

read -r px py pw ph <<<"$(geometry "$palette")"
expect_eq "$px,$py" "109,129" "palette position"
expect_eq "$pw" "610" "palette client width"
read -r sx sy sw sh <<<"$(geometry "$surface")"
expect_eq "$sx,$sy" "183,209" "surface position"
expect_eq "${sw}x${sh}" "451x280" "surface client size"

"$screenshot" "$artifacts/startup.png"

expect_above "$surface" "$palette" "the surface stays above the palette that owns it"
xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu"
xdotool key x
wait_window "Vantrel Window Designer - Exit" >/dev/null
"$screenshot" "$artifacts/exit-question.png"
xdotool key Escape
wait_gone "Vantrel Window Designer - Exit"
wait_focus "$palette" "the palette has the keyboard again after No"

xdotool key --clearmodifiers alt+f
wait_menu "Alt+F opens the File menu again"
xdotool key x
wait_window "Vantrel Window Designer - Exit" >/dev/null
xdotool key Return
wait_exit "$pid"
echo "ok: File > Exit, Yes ends the program"
