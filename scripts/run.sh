#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vantrel Window Designer.
# Any arguments go to the program: a dialog description file to open.
# The program builds in build-run/, a folder of its own, so that this never
# changes what the test command builds or runs in build/.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$repo/scripts/install-deps.sh"
source "$repo/scripts/compiler-cache.sh"
cmake -S "$repo" -B "$repo/build-run" -DCMAKE_BUILD_TYPE=Release \
  -DVANTREL_BUILD_GUI=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$repo/build-run" --target vantrel-designer -j"$(nproc)"
exec "$repo/build-run/vantrel-designer" "$@"
