#!/usr/bin/env bash
# Two programs on one data folder: while the first runs, the second refuses with status 2 and a
# line saying the folder is in use; once the first is gone the folder is free again.
# Usage: check-lock.sh PROGRAM DATA_DIR
set -u
program=$1 data_dir=$2
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
"$program" --data-dir "$data_dir" >"$data_dir/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 600); do
  grep -q 'waits in the main menu' "$data_dir/first.txt" && break
  sleep 0.1
done
second=$("$program" --data-dir "$data_dir" --frames 5 2>&1)
status=$?
kill -TERM "$first"
wait "$first"
printf '%s\n' "$second"
fail() { echo "check-lock: $1" >&2; exit 1; }
[[ $status -eq 2 ]] || fail "the second program exited with $status, expected 2"
grep -q "is in use by another moonlane (process $first)" <<<"$second" || fail "no line names the first program"
"$program" --data-dir "$data_dir" --frames 5 >/dev/null 2>&1 || fail "the folder stays locked after the first quit"
