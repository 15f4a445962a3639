#!/usr/bin/env bash
# Proves that the Debian package installs and starts on a clean Debian 12:
# debootstrap makes a minimal system in a folder, `apt install ./norvex_*.deb`
# runs in it (chroot) and must pull every dependency, and the installed
# program must show its main window on an Xvfb display inside that system.
# Needs root and the network to a Debian mirror; takes several minutes, so
# CI does not run it. Usage: deb-on-clean-debian.sh PACKAGE.deb [WORK-DIR]
# (WORK-DIR keeps a cache of the downloaded packages between runs.)
set -euo pipefail
deb=$(realpath "$1")
work=$(realpath -m "${2:-build-debian12}")
mirror=${NORVEX_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$work/root

cleanup() {
    for mount in dev/pts dev proc sys; do
        mountpoint -q "$root/$mount" && umount -l "$root/$mount"
    done
    true
}
trap cleanup EXIT

. "$(dirname "$0")/../../scripts/deps.sh"
install_packages debootstrap

rm -rf "$root"
mkdir -p "$work/cache" "$root"
debootstrap --variant=minbase --cache-dir="$work/cache" bookworm "$root" "$mirror" >"$work/debootstrap.log"
for mount in proc sys dev dev/pts; do
    mount --bind "/$mount" "$root/$mount"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends "./tmp/$(basename "$deb")" >"$work/apt-install.log"
echo "Installed: $(in_root dpkg-query -W -f='${Package} ${Version}' norvex)," \
     "with $(grep -c '^Setting up' "$work/apt-install.log") packages in all (log: $work/apt-install.log)"
# Only to look at the program: a display server and a window lister.
in_root apt-get install -y -qq --no-install-recommends xvfb x11-utils >/dev/null

# Start the installed program in a fresh home and wait for its main window.
in_root sh -c '
    Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
    export DISPLAY=:7 HOME=$(mktemp -d)
    for i in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    Norvex >"$HOME/norvex.log" 2>&1 & norvex=$!
    shown=1
    for i in $(seq 300); do
        if xwininfo -root -tree | grep -q "Vardel - Version"; then shown=0; break; fi
        sleep 0.1
    done
    if [ $shown = 0 ]; then
        xwininfo -root -tree | grep "Vardel - Version"
        ls "$HOME/.config/Norvex"
    else
        echo "the main window did not appear"; cat "$HOME/norvex.log"
    fi
    kill $norvex $xvfb
    exit $shown'
echo "The package installs and starts on a clean Debian 12."
