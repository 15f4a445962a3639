#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user's desktop
# needs: the program, the help book where the program looks for it, the
# desktop entry (valid, naming the installed program and icon), the AppStream
# metadata (valid, launching that entry), the icon in every size and the licence.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
need() {
    if [ ! -s "$prefix/$1" ]; then
        echo "missing: $1"
        fail=1
    fi
}
id=org.norvex.Norvex
need bin/Norvex
[ -x "$prefix/bin/Norvex" ] || { echo "bin/Norvex is not executable"; fail=1; }
# The program looks for its help book in <exe>/../share/norvex.
need share/norvex/NorvexHelp.htb
need share/doc/norvex/LICENSE
desktop=share/applications/$id.desktop
need "$desktop"
if ! command -v desktop-file-validate >/dev/null; then
    echo "desktop-file-validate is missing (Debian package desktop-file-utils)"
    fail=1
elif ! desktop-file-validate "$prefix/$desktop"; then
    fail=1
fi
grep -qx "Exec=Norvex" "$prefix/$desktop" || { echo "the desktop entry does not start bin/Norvex"; fail=1; }
grep -qx "Icon=$id" "$prefix/$desktop" || { echo "the desktop entry names another icon"; fail=1; }
metainfo=share/metainfo/$id.metainfo.xml
need "$metainfo"
if ! command -v appstreamcli >/dev/null; then
    echo "appstreamcli is missing (Debian package appstream)"
    fail=1
elif ! appstreamcli validate --no-net "$prefix/$metainfo"; then
    fail=1
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
    { echo "the metadata does not launch the desktop entry"; fail=1; }
need share/icons/hicolor/scalable/apps/$id.svg
for size in 16 32 48 64 128 256; do
    png=share/icons/hicolor/${size}x${size}/apps/$id.png
    need "$png"
    # Width and height from the PNG header.
    dims=$(od -An -tu1 -j16 -N8 "$prefix/$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims"; fail=1; }
done
exit $fail
