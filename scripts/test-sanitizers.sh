#!/usr/bin/env bash
# The code under the sanitizers, each in a build folder of its own beside build/:
#   build-asan  clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz
#               targets (their libraries carry libFuzzer's coverage; the game and the tests
#               run as usual)
#   build-asan-short  the same for the short form, only the unit tests and fuzz targets
#   build-tsan  clang with ThreadSanitizer: the tests of the threaded parts (the audio
#               device and streaming, the platform, the 3D game and the application)
#
#   scripts/test-sanitizers.sh          every test binary under ASan+UBSan (the end-to-end
#                                       tests start the ASan game), then the TSan tests
#   scripts/test-sanitizers.sh --short  the ASan+UBSan unit tests (no end-to-end or
#                                       installed-game tests), then each fuzz target for
#                                       60 s on its corpus, two at a time (CI runs this)
#
# Any sanitizer report fails the run. Extra arguments go to CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
short=false
if [[ "${1:-}" == "--short" ]]; then
    short=true
    shift
fi
"$root/scripts/install-deps.sh"
# shellcheck source=scripts/sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

configure() { # build folder, sanitizer flags, extra CMake arguments...
    local dir="$1" flags="$2"
    shift 2
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
        "-DCMAKE_EXE_LINKER_FLAGS=$flags" "$@"
}

# The unit tests: every test binary but the end-to-end and installed-game ones.
unit_tests=(test_platform test_render test_screens test_audio test_game2d test_game3d test_nn
    test_app test_assetgen)
fuzz_targets=(obj dds wav opciones puntuaciones)

fuzz_for_a_minute() { # target: fails when libFuzzer kept a crashing, leaking or slow input
    local target="$1" work dict=()
    work="$(mktemp -d)"
    if [[ -f "$root/fuzz/$target.dict" ]]; then
        dict=("-dict=$root/fuzz/$target.dict")
    fi
    # The seeds stay clean: new inputs go to the working folder, findings to it too.
    (cd "$work" && "$asan/fuzz/fuzz_$target" "${dict[@]}" -max_total_time=60 \
        -print_final_stats=1 "$work" "$root/fuzz/corpus/$target" 2>&1 |
        grep -E '^(stat::number_of_executed_units|#[0-9]+[[:space:]]+DONE)|ERROR|crash-' |
        sed "s/^/fuzz_$target: /" || true)
    if compgen -G "$work/crash-*" >/dev/null || compgen -G "$work/leak-*" >/dev/null ||
        compgen -G "$work/timeout-*" >/dev/null; then
        echo "fuzz_$target found a failing input; kept in $work" >&2
        return 1
    fi
    rm -rf "$work"
}

in_xvfb() { # like the test command: a screen for the largest window, a server of our own
    xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 2600x1500x24 -nolisten tcp" "$@"
}

# The asset tree the test command generated in build/ serves these builds too, when there is
# one: synthesising the music with sanitized generators would take most of the run. The
# generators' own tests still run here.
assets=()
if [[ -f "$root/build/assetgen-sounds.stamp" && -f "$root/build/assetgen-pictures.stamp" &&
    -f "$root/build/assetgen-models.stamp" ]]; then
    assets=("-DSKARNVALE_ASSETS_FROM=$root/build")
    # That tree was written by the GCC build: a model's last printed digit may differ from
    # what clang's generator writes, so the check that the tree is this build's own output
    # stays with the test command.
    export GTEST_FILTER="-AllModels/ModelFileTest.TheBuildWroteItIntoTheAssetTree/*"
else
    assets=("-DSKARNVALE_ASSETS_FROM=")
fi

echo "== ASan+UBSan build (build-asan)"
# Frame pointers everywhere we compile, so ASan's fast unwinder gives whole stacks (see
# sanitizer-env.sh for why the slow one must not run inside malloc).
asan_flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if $short; then
    # CI's short form builds only what it runs, at -O1 with line tables only (reports still
    # name file and line): on a fresh machine the build is the largest part of its time.
    # A folder of its own, so neither form inherits the other's cached flags.
    asan="$root/build-asan-short"
    configure "$asan" "$asan_flags" -DSKARNVALE_FUZZ=ON -DSKARNVALE_BENCH=OFF \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" "${assets[@]}"
    cmake --build "$asan" -j2 --target "${unit_tests[@]}" "${fuzz_targets[@]/#/fuzz_}"
else
    asan="$root/build-asan"
    configure "$asan" "$asan_flags" -DSKARNVALE_FUZZ=ON "${assets[@]}"
    cmake --build "$asan" -j2
fi

cd "$asan"
if $short; then
    echo "== ASan+UBSan unit tests"
    in_xvfb ctest --output-on-failure -j2 --timeout 900 -E '^(e2e|package)$' "$@"
    echo "== Fuzz targets, 60 s each on their corpus, two at a time"
    failed=0
    pids=()
    for target in "${fuzz_targets[@]}"; do
        fuzz_for_a_minute "$target" &
        pids+=($!)
        if ((${#pids[@]} == 2)); then
            wait "${pids[0]}" || failed=1
            pids=("${pids[1]}")
        fi
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    exit "$failed"
fi

echo "== ASan+UBSan: every test"
# The end-to-end tests are slower under ASan; they share the X server's input, so they
# run after the rest (the test command's resource lock does that).
in_xvfb ctest --output-on-failure -j2 --timeout 1800 "$@"

echo "== TSan build (build-tsan): audio, platform, 3D and application tests"
configure "$root/build-tsan" "-fsanitize=thread -fno-omit-frame-pointer" -DSKARNVALE_BENCH=OFF \
    "${assets[@]}"
cmake --build "$root/build-tsan" -j2 --target test_audio test_platform test_game3d test_app
cd "$root/build-tsan"
in_xvfb ctest --output-on-failure --timeout 1800 -R '^(audio|platform|game3d|app)$' "$@"
