#!/usr/bin/env bash
# Plays the lens-rain session and checks that the chase view, when it comes back, has drops on
# its lens; a hood view never prints them.
# Usage: check-lens-rain.sh PROGRAM DATA_DIR SCRIPT [PROGRAM_ARGS...]
set -u
program=$1 data_dir=$2 script=$3
shift 3
out=$(bash "$(dirname "$0")/run-program.sh" 0 "$program" "$data_dir" "[Camera] View: TPS" \
      --seed 5 --device-date 2026-03-10 --session "$script" "$@") || { printf '%s\n' "$out"; exit 1; }
# The line two frames after each view change, with the view it followed.
report=$(grep -E '^\[Camera\] View: |^\[Weather\] Drops on the lens: ' <<<"$out")
if ! grep -Eq '^\[Weather\] Drops on the lens: [1-9][0-9]*$' <<<"$report"; then
  echo "check-lens-rain: no chase view with drops on the lens" >&2
  printf '%s\n' "$report"
  exit 1
fi
if grep -A1 -E '^\[Camera\] View: (FPS|WHEEL|FIXED|CINEMATIC)$' <<<"$report" | grep -q 'Drops on the lens'; then
  echo "check-lens-rain: a view other than the chase view printed its lens drops" >&2
  printf '%s\n' "$report"
  exit 1
fi
exit 0
