#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vantrel Window Designer.
# Any arguments go to the program: a dialog description file to open.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$repo/build" --target vantrel-designer -j"$(nproc)"
exec "$repo/build/vantrel-designer" "$@"
