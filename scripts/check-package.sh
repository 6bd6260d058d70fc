#!/usr/bin/env bash
# Checks a built package the way Debian and the desktops will read it: lintian finds no
# error, the desktop entry and the AppStream metainfo validate (without the network).
set -euo pipefail
deb="$1"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
echo "lintian $(basename "$deb")"
lintian --fail-on error --display-info "$deb"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
