#!/usr/bin/env bash
# Runs the program once in a fresh data folder and checks its exit status and output lines.
# Usage: run-program.sh STATUS PROGRAM DATA_DIR EXPECTED_TEXT [PROGRAM_ARGS...]
# Every line of EXPECTED_TEXT must be somewhere in the output; a line that starts with "!" names
# text that must appear nowhere. The program prints its whole log (--log all) unless the
# arguments choose.
set -u
expected_status=$1 program=$2 data_dir=$3 expected_text=$4
shift 4
# The tests read the game's whole log unless one asks for the player's view (--log player).
log_args=(--log all)
for arg in "$@"; do [[ $arg == --log || $arg == -v ]] && log_args=(); done
# PROGRAM_LOG=default: the program as a player starts it, with no log option at all.
[[ ${PROGRAM_LOG:-} == default ]] && log_args=()
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
output=$("$program" --data-dir "$data_dir" "${log_args[@]}" "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [[ $status -ne $expected_status ]]; then
  echo "run-program: exit status $status, expected $expected_status" >&2
  exit 1
fi
while IFS= read -r line; do
  if [[ $line == '!'* ]]; then
    if grep -qF -- "${line:1}" <<<"$output"; then
      echo "run-program: the output has \"${line:1}\"" >&2
      exit 1
    fi
  elif ! grep -qF -- "$line" <<<"$output"; then
    echo "run-program: the output lacks \"$line\"" >&2
    exit 1
  fi
done <<<"$expected_text"
