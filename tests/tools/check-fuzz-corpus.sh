#!/usr/bin/env bash
# Every fuzz target starts from seeds: a target without any only ever mutates noise, which
# rarely gets past the first format check of what it feeds.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
missing=0
shopt -s nullglob
for source in tests/fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  seeds=(tests/fuzz/corpus/"$target"/*)
  if ((${#seeds[@]} == 0)); then
    echo "$source: no seed corpus in tests/fuzz/corpus/$target/" >&2
    missing=1
  fi
done
exit "$missing"
