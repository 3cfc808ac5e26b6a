#!/usr/bin/env bash
# Plays a seeded session on a fresh data folder and hashes everything it printed (the whole log)
# with the bytes of every photo it saved: any change to the simulation's numbers, to a printed
# line or to a photo's pixels moves the hash, and the test fails until the new value is pinned
# on purpose.
# Usage: check-pinned-hash.sh PROGRAM DATA_DIR PINNED_SHA256 SCRIPT [PROGRAM_ARGS...]
set -u
program=$1 data_dir=$2 pinned=$3 script=$4
shift 4
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
out="$data_dir/output.txt"
"$program" --data-dir "$data_dir/run" --log all --seed 7 --device-date 2026-03-10 --session "$script" "$@" >"$out" 2>&1
status=$?
# The data folder's path differs between build trees; the frame cost is the processor's.
sed -i -e "s|$data_dir/run|DATA|g" -e '/^Frame cost: /d' "$out"
if [[ $status -ne 0 ]]; then
  cat "$out"
  echo "check-pinned-hash: the session exited with status $status" >&2
  exit 1
fi
mapfile -t photos < <(find "$data_dir/run" -maxdepth 1 \( -name '*.png' -o -name '*.jpg' \) | LC_ALL=C sort)
if [[ ${#photos[@]} -eq 0 ]]; then
  cat "$out"
  echo "check-pinned-hash: the session saved no photo" >&2
  exit 1
fi
hash=$(cat "$out" "${photos[@]}" | sha256sum | cut -d' ' -f1)
if [[ $hash != "$pinned" ]]; then
  cat "$out"
  echo "check-pinned-hash: output $(sha256sum <"$out" | cut -c1-16)..." >&2
  for photo in "${photos[@]}"; do echo "check-pinned-hash: $(basename "$photo") $(sha256sum <"$photo" | cut -c1-16)..." >&2; done
  echo "check-pinned-hash: the session hashes to $hash, pinned $pinned. If the change is meant," \
       "pin the new value in tests/apps/ProgramTests.cmake." >&2
  exit 1
fi
