#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: ./test.sh [ctest options]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug "$@"
