#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a private X
# display: docs/whois-dialog.png, docs/main-window.png, docs/sender-dialog.png, docs/parties-dialog.png,
# docs/history-dialog.png, docs/history-charts.png and, once the program has its options dialog,
# docs/options-dialog.png. Builds what it needs first.
# NORVEX_DISPLAY picks the display number (default: a random free-looking one).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_packages "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils imagemagick

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target norvex-screenshots

display=:${NORVEX_DISPLAY:-$(( 600 + RANDOM % 300 ))}
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p docs
DISPLAY=$display NORVEX_SCREENSHOT_DIR=$PWD/docs build/tests/norvex-screenshots
