#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Extra arguments go to CMake; ZOR_BUILD_DIR
# names the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=${ZOR_BUILD_DIR:-build}
bash scripts/build.sh "$dir" "$@"
if ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"; then exit 0; fi
# The leak checker's own stop-the-world tracer sometimes crashes at a process's exit, before any
# report (a known fault of the sanitizer runtime, rare and never ours). Only when every failure
# is that crash are the failed tests run once more; any other failure stands.
# Each test's section of the log ends in "Test Failed." or "Test Passed."; count the failed ones
# with and without the tracer's crash.
read -r crashed other < <(awk '
  / Test: / { tracer = 0 }
  /Tracer caught signal/ { tracer = 1 }
  /^Test Failed\./ { if (tracer) c++; else o++ }
  END { print c + 0, o + 0 }' "$dir/Testing/Temporary/LastTest.log")
if [ "$crashed" -gt 0 ] && [ "$other" -eq 0 ]; then
  echo "The leak checker's tracer crashed in $crashed test(s); running the failed tests once more."
  ctest --test-dir "$dir" --output-on-failure --rerun-failed
else
  exit 1
fi
