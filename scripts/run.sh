#!/usr/bin/env bash
# Installs what Norvex needs, builds a release build and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DNORVEX_TESTS=OFF -DNORVEX_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
exec build-release/src/Norvex "$@"
