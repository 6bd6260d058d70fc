#!/usr/bin/env bash
# Builds the Debian package: an optimised build in build-release/, the install layout
# Debian uses for games, and CPack's .deb, copied to the repository's root. Its path is
# the one line printed on standard output; the build's own output goes to standard error.
# Extra arguments go to CMake's configure step (the test command adds -Werror and points
# SKARNVALE_ASSETS_FROM at the asset tree build/ already generated; alone, the assets are
# generated here).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" >&2
# Debian's hardening flags (fortified calls, full RELRO, bind now), as a Debian package
# build would take them. CMake reads no CPPFLAGS, so they join the compiler flags.
# The packaged program is stripped, so no debug information (-g) is compiled in the first place.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
{
    cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release \
        -DSKARNVALE_TESTS=OFF -DSKARNVALE_BENCH=OFF \
        -DSKARNVALE_GENERATE_ASSETS=ON -DSKARNVALE_ASSETS_FROM= \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@"
    cmake --build "$root/build-release" -j2
    (cd "$root/build-release" && cpack -G DEB)
} >&2
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-release/CMakeCache.txt")"
name="skarnvale_${version}_amd64.deb"
cp "$root/build-release/$name" "$root/$name"
echo "$root/$name"
