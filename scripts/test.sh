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
# Each test's section of the log ends in "Test Failed." or "Test Passed."; a failure (a timeout
# included) without the tracer's crash in its section leaves the counts apart.
crashed=$(awk '
  / Test: / { tracer = 0 }
  /Tracer caught signal/ { tracer = 1 }
  /^Test Failed\./ { if (tracer) c++ }
  END { print c + 0 }' "$dir/Testing/Temporary/LastTest.log")
failed=$(wc -l <"$dir/Testing/Temporary/LastTestsFailed.log")
if [ "$crashed" -gt 0 ] && [ "$crashed" -eq "$failed" ]; then
  echo "The leak checker's tracer crashed in $crashed test(s); running the failed tests once more."
  ctest --test-dir "$dir" --output-on-failure --rerun-failed
else
  exit 1
fi
