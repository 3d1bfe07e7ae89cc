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

# geometry ID: "x y width height" of the window as the X server has it.
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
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
