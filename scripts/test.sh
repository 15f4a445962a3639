#!/usr/bin/env bash
# Installs what the tests need, builds and runs every test headless.
# NORVEX_SANITIZE=1 builds and runs them with AddressSanitizer and UBSan instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_packages "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils python3-aiosmtpd openssl

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${NORVEX_SANITIZE:-0}" = 1 ]; then
    build=build-sanitize
    flags+=(-DNORVEX_SANITIZE=ON -DNORVEX_BENCH=OFF)
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

# A private X display for the GUI tests.
if [ -z "${NORVEX_KEEP_DISPLAY:-}" ]; then
    display=:$(( 90 + RANDOM % 500 ))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
cd "$build"
ctest --output-on-failure "$@"
