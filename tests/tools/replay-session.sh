#!/usr/bin/env bash
# Plays the same seeded session twice, each on a fresh data folder: the output must not differ.
# Usage: replay-session.sh PROGRAM DATA_DIR SCRIPT [PROGRAM_ARGS...]
set -u
program=$1 data_dir=$2 script=$3
shift 3
# The tests read the game's whole log unless one asks for the player's view (--log player).
log_args=(--log all)
for arg in "$@"; do [[ $arg == --log || $arg == -v ]] && log_args=(); done
# Both at once: they share nothing but the program.
for run in 1 2; do
  rm -rf "$data_dir/$run" && mkdir -p "$data_dir/$run" || exit 1
  "$program" --data-dir "$data_dir/$run" --seed 11 --device-date 2026-03-10 --session "$script" "${log_args[@]}" "$@" \
    >"$data_dir/out-$run.txt" 2>&1 &
done
for run in 1 2; do
  wait -n || {
    cat "$data_dir/out-1.txt" "$data_dir/out-2.txt"
    echo "replay-session: a run failed" >&2
    exit 1
  }
done
# The data folder's path is the one thing the two runs are told differently; the frame cost is
# the processor's, not the game's.
sed -i -e "s|$data_dir/[12]|DATA|g" -e '/^Frame cost: /d' "$data_dir/out-1.txt" "$data_dir/out-2.txt"
if ! diff "$data_dir/out-1.txt" "$data_dir/out-2.txt"; then
  echo "replay-session: the same seed and script printed different text" >&2
  exit 1
fi
grep -q '^Run 1 summary:$' "$data_dir/out-1.txt" || { echo "replay-session: no run summary" >&2; exit 1; }
