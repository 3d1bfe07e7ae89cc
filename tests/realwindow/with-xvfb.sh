#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server (no window manager),
# then stops the server. Picks a free display number itself, so tests may run
# side by side.
set -euo pipefail

fdfile="$(mktemp)"
exec 3>"$fdfile"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -dpi 96 -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
# The program's settings (which View windows show) start empty and stay apart
# from the user's.
config_home="$(mktemp -d)"
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$fdfile"; rm -rf "$config_home"' EXIT

for _ in $(seq 100); do
  [ -s "$fdfile" ] && break
  sleep 0.1
done
display="$(head -n1 "$fdfile")"
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$display"
export XDG_CONFIG_HOME="$config_home"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$@"
