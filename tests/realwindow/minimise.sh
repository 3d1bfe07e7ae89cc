#!/usr/bin/env bash
# Under a real window manager (openbox), the design surface follows the
# palette: minimised with it and restored with it. A surface minimised on its
# own, which has no taskbar entry to bring it back, comes back for the
# actions that need it: an add from the toolbar, File > Open and Create XML.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"

openbox --config-file /dev/null >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "FAIL: openbox did not start" >&2; exit 1; }

launch
palette="$(wait_window "Vantrel Window Designer")"
surface="$(wait_window "New Dialog")"

# shown ID: "yes" while window ID is on the screen, "no" while it is minimised
# (the window manager unmaps it and marks it iconic).
shown() {
  if xwininfo -id "$1" | grep -q 'Map State: IsViewable' && ! xprop -id "$1" WM_STATE | grep -q 'Iconic'; then
    echo yes
  else
    echo no
  fi
}

# wait_shown ID yes|no WHAT
wait_shown() {
  for _ in $(seq 50); do
    [ "$(shown "$1")" = "$2" ] && { echo "ok: $3"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $3: window $1 shown is '$(shown "$1")', expected '$2'" >&2
  "$screenshot" "$artifacts/failed.png" || true
  exit 1
}

wait_shown "$surface" yes "the surface is on screen at start"

# The toolbar's label button, in the palette's client area below the menu bar.
label_button() {
  local x y h
  read -r x y _ h <<<"$(geometry "$palette")"
  xdotool mousemove $((x + 16)) $((y + h - 36 + 15)) click 1
}

# 1. Minimising the palette takes the surface along; restoring brings both back.
xdotool windowminimize "$palette"
wait_shown "$palette" no "the palette is minimised"
wait_shown "$surface" no "the surface is minimised with the palette"
xdotool windowactivate "$palette"
wait_shown "$palette" yes "the palette is restored"
wait_shown "$surface" yes "the surface is restored with the palette"

# 2. The surface minimised alone comes back for an add. The click goes to
# the palette once it has the keyboard again: while the window manager is
# still moving the focus away from the minimised surface, it may take the
# click for itself.
xdotool windowminimize "$surface"
wait_shown "$surface" no "the surface is minimised on its own"
xdotool windowactivate --sync "$palette"
wait_focus "$palette" "the palette has the keyboard"
label_button
wait_shown "$surface" yes "an add shows the minimised surface again"
"$screenshot" "$artifacts/after-add.png"

# 3. And for File > Open.
printf '{"format": "Vantrel Window Designer design", "version": 1, "window": {"caption": "Opened", "left": 2745, "top": 3135, "width": 6765, "height": 4200}, "counters": {"Label": 0, "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}, "elements": []}\n' >"$work/opened.vwd"
xdotool windowminimize "$surface"
wait_shown "$surface" no "the surface is minimised before Open"
xdotool windowactivate --sync "$palette"
wait_focus "$palette" "the palette has the keyboard"
xdotool key --clearmodifiers ctrl+o
# The add is not saved: the question comes first, and its access key answers it.
question="$(wait_window "Vantrel Window Designer - Open")"
wait_focus "$question" "the question has the keyboard"
xdotool key --clearmodifiers alt+d
dialog="$(wait_window "Open")"
wait_focus "$dialog" "the file dialog has the keyboard"
xdotool key ctrl+a
xdotool type --delay 10 "$work/opened.vwd"
xdotool key Return
wait_gone "Open"
wait_window "Opened" >/dev/null
wait_shown "$surface" yes "Open shows the minimised surface again"

# 4. And for Create XML.
xdotool windowminimize "$surface"
wait_shown "$surface" no "the surface is minimised on its own before Create XML"
read -r x y _ h <<<"$(geometry "$palette")"
xdotool mousemove $((x + 216)) $((y + h - 36 + 15)) click 1
wait_window "Vantrel Window Designer - Create XML" >/dev/null
wait_shown "$surface" yes "Create XML shows the minimised surface again"

# 5. The palette minimised while the surface already is, then restored: both come back.
xdotool windowminimize "$surface"
wait_shown "$surface" no "the surface is minimised on its own once more"
xdotool windowminimize "$palette"
wait_shown "$palette" no "the palette is minimised after it"
xdotool windowactivate "$palette"
wait_shown "$palette" yes "the palette is restored again"
wait_shown "$surface" yes "restoring the palette brings back a surface minimised on its own"
"$screenshot" "$artifacts/restored.png"
