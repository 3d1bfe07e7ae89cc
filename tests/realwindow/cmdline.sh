#!/usr/bin/env bash
# The real command line: a quoted path with blanks and a quote inside open the
# file, and so does a path whose later part looks like an option, as options
# count only when the first argument starts with "--"; an argument of quotes
# only is an empty path, refused with a warning, after which the program
# starts with the empty surface.
set -euo pipefail
program="$1"; screenshot="$2"; artifacts="$3"
source "$(dirname "$0")/lib.sh"
mkdir -p "$artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '%s\r\n' "Begin Form" "  Name = D" "  Text = Opened from the command line" "  Left = 1500" "  Top = 1500" \
  "  Width = 4500" "  Height = 3000" "End" >"$work/My Dialog.dlg"
cp "$work/My Dialog.dlg" "$work/My --export x.dlg"

run_and_expect_title() {
  local title="$1"; shift
  "$program" "$@" &
  local pid=$!
  local surface
  surface="$(wait_window "$title")" || { kill $pid; exit 1; }
  read -r x y w h <<<"$(geometry "$surface")"
  expect_eq "$x,$y,${w}x${h}" "100,100,300x200" "surface placed by the file ($*)"
  kill $pid
  wait $pid 2>/dev/null || true
}

run_and_expect_title "Opened from the command line" "$work/My Dialog.dlg"
run_and_expect_title "Opened from the command line" "\"$work/My Dialog.dlg\""
run_and_expect_title "Opened from the command line" "$work/My" "Dia\"log.dlg"
run_and_expect_title "Opened from the command line" "$work/My" "--export" "x.dlg"

"$program" '""' &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
wait_window "Vantrel Window Designer - Open" >/dev/null
"$screenshot" "$artifacts/empty-path-warning.png"
close_message_box
surface="$(wait_window "New Dialog")"
read -r x y w h <<<"$(geometry "$surface")"
expect_eq "$x,$y,${w}x${h}" "183,209,451x280" "empty surface after the warning"
