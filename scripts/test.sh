#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#  1. every test (core, offscreen widgets, real windows under Xvfb) in build/;
#  2. the core and offscreen widget tests again under AddressSanitizer and
#     UndefinedBehaviorSanitizer in build-asan/;
#  3. the fuzz targets for a short, bounded time in build-fuzz/, side by side.
# Before building, every #include is checked against the layers of src/.
# Each folder has one fixed configuration, set in full here, so that no other
# command (the run command builds in build-run/) changes what runs.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

bash "$repo/scripts/install-deps.sh"
source "$repo/scripts/compiler-cache.sh"

echo "== every #include from its own layer or one below"
bash "$repo/scripts/check-layers.sh"

echo "== build and run all tests"
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_BUILD_GUI=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=ON -DVANTREL_FUZZ=OFF \
  -DVANTREL_SANITIZE=OFF -DVANTREL_REALWINDOW_TESTS=ON -DCMAKE_UNITY_BUILD=OFF >/dev/null
cmake --build "$repo/build" -j"$jobs"
(cd "$repo/build" && ctest --no-tests=error --output-on-failure -j"$jobs")

echo "== core and widget tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The real-window tests drive the program with xdotool and time their steps
# for a normal build; they run once, above. The sanitizer and fuzz builds
# compile each library as a few large units: the normal build above is the
# one that shows a file missing an include.
cmake -S "$repo" -B "$repo/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DVANTREL_BUILD_GUI=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=OFF -DVANTREL_FUZZ=OFF \
  -DVANTREL_SANITIZE=ON -DVANTREL_REALWINDOW_TESTS=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$repo/build-asan" -j"$jobs"
(cd "$repo/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$repo/tests/lsan.supp" \
  ctest --no-tests=error --output-on-failure -j"$jobs")

echo "== fuzzing"
CC=clang CXX=clang++ cmake -S "$repo" -B "$repo/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_BUILD_GUI=OFF -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=OFF -DVANTREL_FUZZ=ON \
  -DVANTREL_SANITIZE=OFF -DVANTREL_REALWINDOW_TESTS=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$repo/build-fuzz" --target fuzzers -j"$jobs"
# The fuzz targets run side by side, each for its bounded time.
(cd "$repo/build-fuzz" && ctest --no-tests=error --output-on-failure -R fuzz -j3)
