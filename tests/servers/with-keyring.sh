#!/usr/bin/env bash
# Runs a command on a private session bus of its own:
#   with-keyring.sh keyring CMD...  a throwaway Secret Service keyring, unlocked
#   with-keyring.sh none CMD...     a bus on which no keyring answers
#   with-keyring.sh silent CMD...   a keyring that takes every call and never answers
# HOME and XDG_DATA_HOME point at a temporary folder before the bus starts,
# so the keyring never writes into the real home. NORVEX_KEYRING_TEST tells
# the tests which of the two they run on.
set -euo pipefail
mode=$1
shift
here=$(dirname "$(realpath "$0")")
tmp=$(mktemp -d /tmp/norvex-keyring-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/data" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/runtime NORVEX_KEYRING_TEST=$mode
if [ "$mode" = keyring ]; then
    # The daemon reads the new keyring's password on stdin and leaves it unlocked.
    dbus-run-session -- sh -c 'printf %s throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
        exec "$@"' sh "$@"
elif [ "$mode" = silent ]; then
    # The command starts once the silent keyring holds its name.
    dbus-run-session --config-file="$here/session-bus.conf" -- sh -c 'mkfifo "$1/ready"; "$0" > "$1/ready" &
        keyring=$!; read -r line < "$1/ready"; [ "$line" = READY ] || exit 1
        shift; "$@"; status=$?; kill $keyring; exit $status' "$here/silent_keyring.py" "$tmp" "$@"
else
    # Without service folders the bus starts no keyring on demand.
    dbus-run-session --config-file="$here/session-bus.conf" -- "$@"
fi
