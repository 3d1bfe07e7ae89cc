# Sourced, not run: start_xvfb starts a private Xvfb server (no window
# manager) and points this shell's DISPLAY at it; the server is stopped when
# the shell exits. Picks a free display number itself, so tests and
# benchmarks may run side by side. Sets xvfb_pid to the server's process id.

start_xvfb() {
  xvfb_fdfile="$(mktemp)"
  exec 3>"$xvfb_fdfile"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -dpi 96 -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  # The program's settings (which View windows show) start empty and stay
  # apart from the user's.
  xvfb_config_home="$(mktemp -d)"
  trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$xvfb_fdfile"; rm -rf "$xvfb_config_home"' EXIT

  for _ in $(seq 100); do
    [ -s "$xvfb_fdfile" ] && break
    sleep 0.1
  done
  local display
  display="$(head -n1 "$xvfb_fdfile")"
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }

  export DISPLAY=":$display"
  export XDG_CONFIG_HOME="$xvfb_config_home"
  export QT_QPA_PLATFORM=xcb
  unset QT_QPA_PLATFORMTHEME
}
