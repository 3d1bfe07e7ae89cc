#!/usr/bin/env bash
# The scale benchmark under a real X server: starts a private Xvfb (no window
# manager) as the real-window tests do (tests/realwindow/xvfb.sh), tells the
# benchmark the server's process id so that its processor time counts with
# the program's, runs build/bench/surface/surface_scale_bench with the
# arguments given, and stops the server. The keys and the pointer are XTEST input (xdotool).
#   bash bench/surface/scale-x11.sh [build folder] [-- benchmark arguments]
set -euo pipefail

build="${1:-build}"
[ "$#" -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
bench="$build/bench/surface/surface_scale_bench"
[ -x "$bench" ] || { echo "$bench is not built (cmake --build $build --target surface_scale_bench)" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "Xvfb and xdotool are needed: bash scripts/install-deps.sh" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../../tests/realwindow/xvfb.sh"
start_xvfb
export VANTREL_BENCH_XSERVER_PID="$xvfb_pid"
echo "uptime: $(uptime)"
"$bench" "$@"
