#!/usr/bin/env bash
# Sets up, builds and runs every test under a private X server, so tests never
# touch the player's screen, settings or scores.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build"
# The screen must hold the largest window the options offer (2560 x 1440).
# A server number of our own, so a second X server started at the same moment elsewhere
# on the machine cannot take the display from under the tests.
exec xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 2600x1500x24 -nolisten tcp" \
    ctest --output-on-failure -j2 --timeout 600 "$@"
