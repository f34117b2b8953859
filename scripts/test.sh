#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Extra arguments go to CMake; ZOR_BUILD_DIR
# names the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=${ZOR_BUILD_DIR:-build}
bash scripts/build.sh "$dir" "$@"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
