#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, then runs
# each for ZOR_FUZZ_SECONDS (default 30) from its seed corpus. Fails on a crash, a sanitizer
# report or a broken property; the input that did it is left in build-fuzz/findings/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ZOR_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${ZOR_FUZZ_SECONDS:-30}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZOR_SANITIZE=ON -DZOR_BUILD_FUZZ=ON -DZOR_BUILD_BENCH=OFF "$@" >/dev/null
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in "${targets[@]}"; do
  short=${target#fuzz_}
  work="$dir/corpus/$short" findings="$dir/findings/$short"
  mkdir -p "$work" "$findings"
  seeds=("fuzz/corpus/$short")
  [ -d "fuzz/regressions/$short" ] && seeds+=("fuzz/regressions/$short")
  log="$dir/findings/$short.log"
  if "$dir/bin/$target" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2560 \
      -timeout=20 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}" \
      >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    echo "$target: $runs runs, $cov, no fault"
  else
    echo "$target: FAULT, see $log and $findings"
    tail -n 30 "$log"
    failed=1
  fi
done
exit $failed
