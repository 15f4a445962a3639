#!/usr/bin/env bash
# Renders the program's icon from its SVG into the PNG sizes of the hicolor
# theme and the window icon compiled into the program. Run it after changing
# the SVG and commit the results; the build does not need the renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_packages librsvg2-bin imagemagick
svg=share/icons/hicolor/scalable/apps/org.norvex.Norvex.svg
for size in 16 32 48 64 128 256; do
    dir=share/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$dir/org.norvex.Norvex.png"
done
# The window icon: 32x32 with on/off transparency, as XPM wants it.
tmp=$(mktemp -d)
xpm=$tmp/appicon.xpm
convert share/icons/hicolor/32x32/apps/org.norvex.Norvex.png -channel A -threshold 50% +channel -colors 64 "$xpm"
sed -e 's/static const char \*appicon\[\]/static const char *appicon_xpm[]/' \
    -e "s|^/\* columns rows colors chars-per-pixel \*/\$|/* The window icon, rendered from $svg by scripts/render-icons.sh */|" \
    "$xpm" >src/app/appicon.xpm
rm -r "$tmp"
