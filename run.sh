#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it headless: ./run.sh [moonlane options]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release -DMOONLANE_BENCH=OFF >/dev/null
cmake --build --preset release --target moonlane
exec build/release/moonlane "$@"
