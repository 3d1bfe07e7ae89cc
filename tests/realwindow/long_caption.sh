#!/usr/bin/env bash
# A window caption of 20 MiB, more than one X request may carry, from a design
# file and from a dialog file: the program comes up with the beginning of the
# caption in the title bar, stays up, and Ctrl+S writes the caption whole.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

length=$((20 * 1024 * 1024))
caption="Start $(head -c "$length" /dev/zero | tr '\0' 'q')"
design="$work/long.vwd"
printf '{"format": "Vantrel Window Designer design", "version": 1, "window": {"caption": "%s", "left": 2745, "top": 3135, "width": 6765, "height": 4200}, "counters": {"Label": 0, "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}, "elements": []}\n' "$caption" >"$design"
write_dialog "$work/long.dlg" "Begin Form" "  Name = Dialog1" "  Text = $caption" "  Left = 2745" "  Top = 3135" \
  "  Width = 6765" "  Height = 4200" "End"
unset caption

# expect_short_title WHAT: the surface's title is the caption's beginning
# with an ellipsis, and the program is still running.
expect_short_title() {
  local surface title
  surface="$(wait_window "Start q*…")"
  title="$(xdotool getwindowname "$surface")"
  expect_eq "${#title}" 256 "$1: the title is cut to a title's length"
  kill -0 "$pid" || { echo "FAIL: $1: the program ended" >&2; exit 1; }
}

launch "$design"
# A design file's name stands in the palette's title.
wait_window "long.vwd — Vantrel Window Designer" >/dev/null
expect_short_title "design file"
"$screenshot" "$artifacts/design-file.png"
# A save writes a new file and renames it over the old one: the file's
# inode tells that it was written, however soon after the start.
before="$(stat -c %i "$design")"
xdotool windowactivate --sync "$(wait_window "long.vwd — Vantrel Window Designer")" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 100); do [ "$(stat -c %i "$design")" != "$before" ] && break; sleep 0.1; done
[ "$(stat -c %i "$design")" != "$before" ] || { echo "FAIL: Ctrl+S did not write the design file" >&2; exit 1; }
expect_eq "$(tr -cd q <"$design" | wc -c)" "$length" "Ctrl+S wrote the whole caption"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

launch "$work/long.dlg"
wait_window "Vantrel Window Designer" >/dev/null
expect_short_title "dialog file"
"$screenshot" "$artifacts/dialog-file.png"
