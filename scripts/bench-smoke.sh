#!/usr/bin/env bash
# Builds the benchmarks in the release build and runs each of them once, briefly. Fails when a
# program does not run to its end or one of its benchmarks reports an error of its own: a race
# that never started, a world that never shifted, a frame that searched or allocated.
#   scripts/bench-smoke.sh [program ...]        (default: every bench/*.cpp)
# BENCH_MIN_TIME sets the seconds each benchmark runs for at least (default 0.01).
set -euo pipefail
cd "$(dirname "$0")/.."

programs=("$@")
if [[ ${#programs[@]} -eq 0 ]]; then
  for source in bench/*.cpp; do
    name=$(basename "$source" .cpp)
    programs+=("bench_${name}")
  done
fi

cmake --preset release >/dev/null
cmake --build --preset release --target "${programs[@]}" -j "${BENCH_JOBS:-$(nproc)}"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=()
for program in "${programs[@]}"; do
  binary=build/release/bench/${program}
  start=$SECONDS
  if ! "$binary" --benchmark_min_time="${BENCH_MIN_TIME:-0.01}" --benchmark_out="$out/${program}.json" \
      --benchmark_out_format=json >"$out/${program}.txt" 2>&1; then
    cat "$out/${program}.txt"
    failed+=("${program} (exit status)")
    continue
  fi
  # A benchmark that skips with an error still lets its program exit 0: read its record.
  if grep -q '"error_occurred": true' "$out/${program}.json"; then
    cat "$out/${program}.txt"
    failed+=("${program}")
    continue
  fi
  echo "${program}: passed in $((SECONDS - start)) s"
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Benchmarks that failed their own checks: ${failed[*]}" >&2
  exit 1
fi
