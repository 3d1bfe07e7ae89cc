#!/usr/bin/env bash
# The scale benchmark under a real X server: starts a private Xvfb (no window
# manager, like tests/realwindow/with-xvfb.sh), tells the benchmark the
# server's process id so that its processor time counts with the program's,
# runs build/bench/surface/surface_scale_bench with the arguments given, and
# stops the server. The keys and the pointer are XTEST input (xdotool).
#   bash bench/surface/scale-x11.sh [build folder] [-- benchmark arguments]
set -euo pipefail

build="${1:-build}"
[ "$#" -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
bench="$build/bench/surface/surface_scale_bench"
[ -x "$bench" ] || { echo "$bench is not built (cmake --build $build --target surface_scale_bench)" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "Xvfb and xdotool are needed: bash scripts/install-deps.sh" >&2; exit 1; }

fdfile="$(mktemp)"
exec 3>"$fdfile"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -dpi 96 -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
# The program's settings start empty and stay apart from the user's.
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
export VANTREL_BENCH_XSERVER_PID="$xvfb_pid"
unset QT_QPA_PLATFORMTHEME
echo "uptime: $(uptime)"
"$bench" "$@"
