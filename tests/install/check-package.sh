#!/usr/bin/env bash
# Builds the Debian package of a build folder into a temporary folder and
# checks its name, its Depends (found by dpkg-shlibdeps) and that it holds the
# installed tree under /usr. Usage: check-package.sh BUILD-DIR VERSION
set -euo pipefail
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null

fail=0
deb=$out/norvex_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no package $(basename "$deb"); made: $(ls "$out")"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
# What the program links, each named by its Debian package.
for package in libc6 libstdc++6 libwxgtk3.2-1 libwxbase3.2-1 libcurl4; do
    case ", $depends," in
        *", $package "* | *", $package,"*) ;;
        *) echo "Depends lacks $package: $depends"; fail=1 ;;
    esac
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
id=org.norvex.Norvex
for path in usr/bin/Norvex usr/share/norvex/NorvexHelp.htb usr/share/applications/$id.desktop \
            usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
            usr/share/icons/hicolor/48x48/apps/$id.png usr/share/doc/norvex/LICENSE; do
    grep -qx "./$path" <<<"$contents" || { echo "the package lacks /$path"; fail=1; }
done
exit $fail
