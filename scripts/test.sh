#!/usr/bin/env bash
# Sets up, builds and runs every test under a private X server, so tests never
# touch the player's screen, settings or scores. Warnings are errors here, and an
# optimised Release build must compile too (GCC warns differently at -O3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DSKARNVALE_WERROR=ON
echo "Checking that a Release build compiles (no assets, tests or benchmarks)"
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DSKARNVALE_WERROR=ON \
    -DSKARNVALE_TESTS=OFF -DSKARNVALE_BENCH=OFF -DSKARNVALE_GENERATE_ASSETS=OFF >/dev/null
cmake --build "$root/build-release" -j2
cd "$root/build"
# The screen must hold the largest window the options offer (2560 x 1440).
# A server number of our own, so a second X server started at the same moment elsewhere
# on the machine cannot take the display from under the tests.
exec xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 2600x1500x24 -nolisten tcp" \
    ctest --output-on-failure -j2 --timeout 600 "$@"
