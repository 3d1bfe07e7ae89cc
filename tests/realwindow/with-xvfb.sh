#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server (no window manager),
# then stops the server. Picks a free display number itself, so tests may run
# side by side.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb
"$@"
