#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
exec "./${MIREVO_BUILD_DIR:-build}/mirevo" "$@"
