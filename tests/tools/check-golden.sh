#!/usr/bin/env bash
# Plays a seeded session on a fresh data folder and compares everything the program prints with
# the golden file: a change to speed, score, pay, traffic or any printed line fails here until
# the golden file is written again on purpose. Debug and release builds share the golden file.
# Usage: check-golden.sh PROGRAM DATA_DIR GOLDEN SCRIPT [PROGRAM_ARGS...]
# With MOONLANE_UPDATE_GOLDEN=1 the output is written to GOLDEN instead of compared.
set -u
program=$1 data_dir=$2 golden=$3 script=$4
shift 4
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
"$program" --data-dir "$data_dir/run" --seed 11 --device-date 2026-03-10 --session "$script" "$@" \
  >"$data_dir/output.txt" 2>&1
status=$?
# The data folder's path is the one thing that differs between checkouts.
sed -i "s|$data_dir/run|DATA|g" "$data_dir/output.txt"
if [[ $status -ne 0 ]]; then
  cat "$data_dir/output.txt"
  echo "check-golden: the session exited with status $status" >&2
  exit 1
fi
if [[ "${MOONLANE_UPDATE_GOLDEN:-0}" == 1 ]]; then
  cp "$data_dir/output.txt" "$golden" && echo "check-golden: wrote $golden"
  exit
fi
if ! diff -u "$golden" "$data_dir/output.txt"; then
  echo "check-golden: the session printed other text than $golden (lines with - are the golden" \
       "file's, + this run's). If the change is meant, write the file again with" \
       "MOONLANE_UPDATE_GOLDEN=1 ctest --preset debug -R golden" >&2
  exit 1
fi
