#!/usr/bin/env bash
# Configures and builds everything (game, asset tree, tests, benchmarks) into build/.
# Extra arguments go to CMake's configure step (the test command turns warnings into errors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$root/build" -j2
