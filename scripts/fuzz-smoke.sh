#!/usr/bin/env bash
# Builds the fuzz targets (clang, the "fuzz" preset) and gives each a short bounded run over its
# seed corpus in tests/fuzz/corpus/<target>/. Exits non-zero when a target crashes or leaks, and
# when one runs slower than FUZZ_MIN_RATE executions a second if that is set; without it a target
# slower than 1,000 a second is only named, since a few still are.
#   scripts/fuzz-smoke.sh [seconds per target, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-10}}"
# The slowest pace a target may keep, in executions a second.
min_rate="${FUZZ_MIN_RATE:-}"
goal_rate=1000
cmake --preset fuzz >/dev/null
# Only the fuzz programs and what they link: the tests have their own build.
cmake --build --preset fuzz --target moonlane_fuzzers -j "${FUZZ_JOBS:-8}"

build=build/fuzz/tests/fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
shopt -s nullglob
for source in tests/fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  binary="$build/$target"
  if [[ ! -x "$binary" ]]; then
    echo "fuzz-smoke: $target was not built" >&2
    status=1
    continue
  fi
  # New inputs go to a scratch folder first, so the committed seeds stay as they are.
  corpus=("$work/$target")
  mkdir -p "$work/$target"
  [[ -d "tests/fuzz/corpus/$target" ]] && corpus+=("tests/fuzz/corpus/$target")
  echo "fuzz-smoke: $target for ${seconds}s"
  if ! "$binary" -max_total_time="$seconds" -runs=2000000 -max_len=8192 -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$work/$target-" "${corpus[@]}" \
      >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log" >&2
    for artifact in "$work/$target"-*; do
      echo "fuzz-smoke: $target failed on input (base64): $(base64 -w0 "$artifact")" >&2
    done
    status=1
  else
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|#[0-9]+ *DONE)' "$work/$target.log" || true
    # A target too slow to search in a short run finds little; each keeps to the pace.
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target.log" | tail -n 1)
    if [[ -n "$rate" && -n "$min_rate" && "$rate" -lt "$min_rate" ]]; then
      echo "fuzz-smoke: $target ran $rate exec/s, below $min_rate" >&2
      status=1
    elif [[ -n "$rate" && "$rate" -lt "$goal_rate" ]]; then
      echo "fuzz-smoke: $target is slow: $rate exec/s, below the $goal_rate it should keep"
    fi
  fi
done
exit "$status"
