# Helpers for the real-window tests: find windows, read their geometry, take
# screenshots, and wait for the program to end.

# wait_window NAME: the id of the visible window whose title is exactly NAME.
wait_window() {
  local name="$1" id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named '$name'" >&2
  return 1
}

# wait_window_of PID NAME: the id of the visible window of process PID whose
# title is exactly NAME, for when two instances show the same titles.
wait_window_of() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --all --onlyvisible --pid "$1" --name "^${2}\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window of process $1 named '$2'" >&2
  return 1
}

# geometry ID: "x y width height" of the window as the X server has it.
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# focused_window: the id of the window that has the keyboard focus, or nothing
# when no window has it.
focused_window() {
  xdotool getwindowfocus -f 2>/dev/null || true
}

# wait_focus ID WHAT: waits until window ID has the keyboard focus.
wait_focus() {
  for _ in $(seq 50); do
    [ "$(focused_window)" = "$1" ] && { echo "ok: $2"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $2: the keyboard focus is on '$(focused_window)', not on $1" >&2
  exit 1
}

# wait_gone NAME: waits until no visible window has the title NAME.
wait_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^${1}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "FAIL: the window '$1' is still up" >&2
  exit 1
}

# wait_window_sized NAME WIDTHxHEIGHT: the id of the visible window titled
# NAME whose client area has that size (the two wizard steps share a title).
wait_window_sized() {
  local id w h
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null || true); do
      read -r _ _ w h <<<"$(geometry "$id")"
      [ "${w}x${h}" = "$2" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  echo "no window named '$1' of $2" >&2
  return 1
}

# stacking_rank ID: where window ID stands among the top-level windows,
# counted from the top (xwininfo lists the topmost child of the root first).
stacking_rank() {
  xwininfo -root -children | awk -v id="$(printf '0x%x' "$1")" '$1 ~ /^0x/ {n++; if ($1 == id) {print n; exit}}'
}

# expect_above UPPER LOWER WHAT: window UPPER lies above window LOWER.
expect_above() {
  local upper lower
  upper="$(stacking_rank "$1")"
  lower="$(stacking_rank "$2")"
  if [ -z "$upper" ] || [ -z "$lower" ] || [ "$upper" -ge "$lower" ]; then
    echo "FAIL: $3: window $1 is at place '$upper' from the top, window $2 at '$lower'" >&2
    exit 1
  fi
  echo "ok: $3"
}

# click_at ID X Y: a left click at X, Y of window ID's client area. The
# caller waits for what the click does.
click_at() {
  local x y
  read -r x y _ _ <<<"$(geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
}

# window_shot ID FILE: a PNG of window ID's client area as the screen shows it.
window_shot() {
  local x y w h
  read -r x y w h <<<"$(geometry "$1")"
  "$screenshot" "$2" "$x" "$y" "$w" "$h" 2>/dev/null
}

# wait_changed ID BEFORE WHAT: waits until window ID no longer shows the
# picture BEFORE (a window_shot taken before the input whose effect is
# awaited): the program has painted what the input did.
wait_changed() {
  local now="$work/.shot-now.png"
  for _ in $(seq 50); do
    window_shot "$1" "$now"
    cmp -s "$now" "$2" || { echo "ok: $3"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $3: window $1 still shows $2" >&2
  exit 1
}

# wait_shows ID EXPECTED WHAT: waits until window ID shows exactly the
# picture EXPECTED (a window_shot).
wait_shows() {
  local now="$work/.shot-now.png"
  for _ in $(seq 50); do
    window_shot "$1" "$now"
    cmp -s "$now" "$2" && { echo "ok: $3"; return 0; }
    sleep 0.1
  done
  cp "$now" "$artifacts/failed-$(basename "$2")" 2>/dev/null || true
  echo "FAIL: $3: window $1 does not show $2" >&2
  exit 1
}

# wait_file FILE WHAT: waits until FILE is there and not empty (every file
# is written whole under a temporary name, then renamed).
wait_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && { echo "ok: $2"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $2: no $1" >&2
  exit 1
}

# menu_up: whether a menu (a drop-down or a popup) is on the screen: a
# window shown past any window manager (override-redirect) that is not a
# tooltip. Not every menu window names its type.
menu_up() {
  local id info
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    info="$(xwininfo -id "$id" 2>/dev/null)" || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_TOOLTIP' || return 0
  done
  return 1
}

# wait_menu WHAT: waits until a menu is up (opened from the keyboard or a click).
wait_menu() {
  for _ in $(seq 50); do
    menu_up && return 0
    sleep 0.1
  done
  echo "FAIL: $1: no menu came up" >&2
  exit 1
}

# wait_no_menu WHAT: waits until no menu is up.
wait_no_menu() {
  for _ in $(seq 50); do
    menu_up || return 0
    sleep 0.1
  done
  echo "FAIL: $1: a menu is still up" >&2
  exit 1
}

# wait_modal: the id of the modal box that has the keyboard, once there is one.
wait_modal() {
  local id
  for _ in $(seq 100); do
    id="$(focused_window)"
    if [ -n "$id" ] && xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_MODAL'; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: no modal box has the keyboard (it is on '$(focused_window)')" >&2
  return 1
}

# wait_unmapped ID WHAT: waits until window ID is off the screen.
wait_unmapped() {
  for _ in $(seq 50); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  echo "FAIL: $2: window $1 is still on the screen" >&2
  exit 1
}

expect_eq() {
  if [ "$1" != "$2" ]; then
    echo "FAIL: $3: expected '$2', got '$1'" >&2
    exit 1
  fi
  echo "ok: $3"
}

# wait_exit PID: waits up to 10 s for the process to end; fails if it does not.
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
    sleep 0.1
  done
  echo "FAIL: the program did not end" >&2
  kill "$1" 2>/dev/null || true
  return 1
}

# begin_test PROGRAM SCREENSHOT ARTIFACTS: the arguments every test script
# gets, and a fresh work folder holding the test's own copy of the program
# (so that the Interface.xml it writes next to itself belongs to this test
# alone). Sets program, screenshot, artifacts and work; both the program
# started with launch and the work folder go when the script ends.
begin_test() {
  program="$1"; screenshot="$2"; artifacts="$3"
  mkdir -p "$artifacts"
  work="$(mktemp -d)"
  program="$(isolated_program "$program" "$work/bin")"
  pid=""
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
}

# launch [ARGUMENTS...]: starts the program in the background; pid is its id.
launch() {
  "$program" "$@" &
  pid=$!
}

# write_dialog FILE LINE...: a dialog description file, with CR LF line ends.
write_dialog() {
  local file="$1"
  shift
  printf '%s\r\n' "$@" >"$file"
}

# launch_label_design: starts the program with a design of one label, "Move
# me" at 400, 300 twips, 335 x 195 (pixels 27..48 x 20..32 of the surface,
# its move handle at 30, 19 once framed), on a surface captioned "Drag test".
launch_label_design() {
  write_dialog "$work/drag test.dlg" "Begin Form" "  Name = Dialog1" "  Text = Drag test" "  Left = 2745" \
    "  Top = 3135" "  Width = 6765" "  Height = 4200" "End" "Begin Label" "  Name = Label_1" \
    "  Text = Move me" "  Left = 400" "  Top = 300" "  Width = 335" "  Height = 195" "End"
  launch "$work/drag test.dlg"
}

# press_and_move X Y STEP...: presses the left button at X, Y (screen) and,
# holding it, moves the pointer STEP pixels right and down from there, for
# each STEP in turn.
# past_double_click: a pause longer than the double-click interval (Qt's
# 400 ms), so that the next press near the last click is a press of its own
# and not the second click of a double-click. Time is the state here.
past_double_click() {
  sleep 0.5
}

press_and_move() {
  local x="$1" y="$2"
  shift 2
  xdotool mousemove "$x" "$y" mousedown 1
  # Pauses, not waits: a step within the drag distance shows nothing, so
  # no state tells that the program has taken it in, and Qt merges motion
  # events that queue up; the pauses keep the drag in steps, as a hand
  # makes it.
  sleep 0.2
  for step in "$@"; do
    xdotool mousemove $((x + step)) $((y + step))
    sleep 0.1
  done
}

# isolated_program PROGRAM DIR: copies the program into DIR, with the
# windows library it loads from beside itself in a build folder.
isolated_program() {
  mkdir -p "$2"
  cp "$1" "$(dirname "$1")/vantrel-designer-windows.so" "$2/"
  echo "$2/$(basename "$1")"
}

# utf16_document TEXT_FILE OUT: the bytes the exporter must write for the text
# (UTF-8, LF line ends) - byte-order mark, CR LF line ends, UTF-16 LE, and no
# line end after the last line.
utf16_document() {
  { printf '\xff\xfe'; sed 's/$/\r/' "$1" | head -c -2 | iconv -f UTF-8 -t UTF-16LE; } >"$2"
}

# export_with_keyboard CAPTION WINDOW_ID [PALETTE]: runs File > Create XML
# with the keyboard alone, the way a user without a mouse would, in the
# palette window PALETTE (by default the one titled as at a fresh start).
export_with_keyboard() {
  local palette="${3:-}"
  [ -n "$palette" ] || palette="$(wait_window "Vantrel Window Designer")"
  local step
  xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus --sync "$palette"
  wait_focus "$palette" "the palette has the keyboard for File > Create XML" >/dev/null
  xdotool key --clearmodifiers alt+f
  wait_menu "Alt+F opens the File menu"
  xdotool key c
  step="$(wait_window_sized "Vantrel Window Designer - Create XML" 297x206)"
  wait_focus "$step" "the caption step has the keyboard" >/dev/null
  xdotool type --delay 20 "$1"
  xdotool key Tab space
  step="$(wait_window_sized "Vantrel Window Designer - Create XML" 438x144)"
  wait_focus "$step" "the window ID step has the keyboard" >/dev/null
  # The window ID step opens with the focus on Cancel; OK, then the input follow.
  xdotool key Tab Tab
  xdotool type --delay 20 "$2"
  xdotool key shift+Tab space
  wait_unmapped "$step" "OK closes the window ID step"
}

# close_message_box: answers the modal box that is up (or about to come up)
# with its default button, and waits until it has gone.
close_message_box() {
  local box
  box="$(wait_modal)"
  xdotool key Return
  wait_unmapped "$box" "the message box closes"
}
