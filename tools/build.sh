#!/usr/bin/env bash
# Configures and builds into ./build (or $MIREVO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${MIREVO_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${MIREVO_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$dir" -j"$(nproc)"
