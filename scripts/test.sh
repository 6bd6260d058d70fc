#!/usr/bin/env bash
# Sets up, builds and runs every test under a private X server, so tests never
# touch the player's screen, settings or scores. Warnings are errors here, and the
# optimised Release build of the package must compile too (GCC warns differently at -O3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DSKARNVALE_WERROR=ON
echo "Building and checking the package (Release, with the assets build/ generated)"
deb="$("$root/scripts/package.sh" -DSKARNVALE_WERROR=ON -DSKARNVALE_ASSETS_FROM="$root/build")"
"$root/scripts/check-package.sh" "$deb"
# The installed-game tests unpack this package.
export SKARNVALE_PACKAGE="$deb"
cd "$root/build"
# The screen must hold the largest window the options offer (2560 x 1440).
# A server number of our own, so a second X server started at the same moment elsewhere
# on the machine cannot take the display from under the tests.
exec xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 2600x1500x24 -nolisten tcp" \
    ctest --output-on-failure -j2 --timeout 600 "$@"
