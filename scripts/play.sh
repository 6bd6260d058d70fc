#!/usr/bin/env bash
# Sets up, builds and starts the game from build/play/, where its settings and scores live.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build/play"
exec ../skarnvale "$@"
