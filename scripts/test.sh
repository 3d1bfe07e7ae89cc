#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#  1. every test (core, offscreen widgets, real windows under Xvfb);
#  2. the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the dialog file fuzz target for a short, bounded time.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

bash "$repo/scripts/install-deps.sh"

echo "== build and run all tests"
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$repo/build" -j"$jobs"
(cd "$repo/build" && ctest --output-on-failure -j"$jobs")

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$repo" -B "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVANTREL_BUILD_GUI=OFF -DVANTREL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$repo/build-asan" -j"$jobs"
(cd "$repo/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

echo "== dialog file fuzzing"
CC=clang CXX=clang++ cmake -S "$repo" -B "$repo/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_GUI=OFF \
  -DVANTREL_BUILD_BENCH=OFF -DVANTREL_FUZZ=ON >/dev/null
cmake --build "$repo/build-fuzz" -j"$jobs"
(cd "$repo/build-fuzz" && ctest --output-on-failure -R fuzz)
