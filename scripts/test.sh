#!/usr/bin/env bash
# Installs what the tests need, builds and runs every test headless.
# NORVEX_SANITIZE=1 builds and runs them with AddressSanitizer and UBSan instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# Postfix comes without a system-wide configuration; the tests run their own.
if ! dpkg-query -W -f='${Status}' postfix 2>/dev/null | grep -q "ok installed"; then
    echo "postfix postfix/main_mailer_type select No configuration" | debconf-set-selections
fi
install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" xauth python3-aiosmtpd python3-dnslib postfix swaks openssl desktop-file-utils \
    appstream libnet-ssleay-perl dovecot-core dbus gnome-keyring

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${NORVEX_SANITIZE:-0}" = 1 ]; then
    build=build-sanitize
    flags+=(-DNORVEX_SANITIZE=ON -DNORVEX_BENCH=OFF)
    # Every report fails the run; GTK, GLib and fontconfig keep their caches
    # until exit, so leak reports come from them and are switched off.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    [ -n "${postfix_dir:-}" ] && "$root/scripts/postfix-test.sh" "$postfix_dir" stop
    true
}
trap cleanup EXIT

# A private Postfix on loopback for the delivery test (needs root to start).
root=$(pwd)
postfix_dir=$root/$build/postfix
if postfix_out=$(scripts/postfix-test.sh "$postfix_dir" 2>/dev/null); then
    read -r NORVEX_POSTFIX_PORT NORVEX_POSTFIX_MAILDIR NORVEX_POSTFIX_SUBMISSION_PORT NORVEX_TEST_CERT_DIR \
        NORVEX_POSTFIX_LOGIN NORVEX_POSTFIX_INTROSPECTION_PORT NORVEX_POSTFIX_XOAUTH2_PORT <<<"$postfix_out"
    export NORVEX_POSTFIX_PORT NORVEX_POSTFIX_MAILDIR NORVEX_POSTFIX_SUBMISSION_PORT NORVEX_TEST_CERT_DIR \
        NORVEX_POSTFIX_LOGIN NORVEX_POSTFIX_INTROSPECTION_PORT NORVEX_POSTFIX_XOAUTH2_PORT
else
    echo "Postfix could not be started; its delivery test is skipped."
    postfix_dir=
fi

# A private X display for the GUI tests.
if [ -z "${NORVEX_KEEP_DISPLAY:-}" ]; then
    display=:$(( 90 + RANDOM % 500 ))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
cd "$build"
# The core's tests run side by side; the window tests alone (RUN_SERIAL).
ctest --output-on-failure -j"$(nproc)" "$@"
# ctest keeps the output of passing tests in its log: name the skipped cases and why.
grep -h -B1 "^\[  SKIPPED \] .* ([0-9]* ms)$" Testing/Temporary/LastTest.log | grep -v "^--$" || true
