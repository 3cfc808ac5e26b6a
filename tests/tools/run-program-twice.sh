#!/usr/bin/env bash
# Runs the program twice in one fresh data folder, as a player who quits and starts again, and
# checks that each run ends well and prints its expected line.
# Usage: run-program-twice.sh PROGRAM DATA_DIR FIRST_TEXT FIRST_ARGS... -- SECOND_TEXT SECOND_ARGS...
set -u
program=$1 data_dir=$2 first_text=$3
shift 3
first_args=()
while [[ $# -gt 0 && $1 != "--" ]]; do first_args+=("$1"); shift; done
shift
second_text=$1
shift
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
run() {
  local expected=$1
  shift
  local output status
  output=$("$program" --data-dir "$data_dir" --log all "$@" 2>&1)
  status=$?
  printf '%s\n' "$output"
  if [[ $status -ne 0 ]]; then
    echo "run-program-twice: exit status $status" >&2
    return 1
  fi
  if ! grep -qF -- "$expected" <<<"$output"; then
    echo "run-program-twice: the output lacks \"$expected\"" >&2
    return 1
  fi
}
run "$first_text" "${first_args[@]}" && run "$second_text" "$@"
