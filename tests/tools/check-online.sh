#!/usr/bin/env bash
# Plays an online session script with scripted players on a fresh data folder and checks the
# printed lines: each expected line must appear, in the given order, and no forbidden text may.
# Usage: check-online.sh PROGRAM DATA_DIR SCRIPT EXPECTED_FILE [PROGRAM_ARGS...]
# EXPECTED_FILE: one line a line to find in order; a line starting with "!" is text that must
# appear nowhere in the output, and one starting with "!^" text that no line may begin with.
# Lines to find and "!^" lines are read as awk reads strings: "\\n" stands for a backslash and n.
set -u
program=$1 data_dir=$2 script=$3 expected=$4
shift 4
# The tests read the game's whole log unless one asks for the player's view (--log player).
log_args=(--log all)
for arg in "$@"; do [[ $arg == --log || $arg == -v ]] && log_args=(); done
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
output=$("$program" --data-dir "$data_dir" --seed 7 --device-date 2026-03-10 --session "$script" "${log_args[@]}" "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [[ $status -ne 0 ]]; then
  echo "check-online: the session exited with status $status" >&2
  exit 1
fi
rest=$output
while IFS= read -r want; do
  [[ -z "$want" || "$want" == \#* ]] && continue
  if [[ "$want" == '!^'* ]]; then
    if awk -v want="${want:2}" 'index($0, want) == 1 { found = 1 } END { exit !found }' <<<"$output"; then
      echo "check-online: a line begins with \"${want:2}\"" >&2
      exit 1
    fi
    continue
  fi
  if [[ "$want" == !* ]]; then
    if grep -qF -- "${want:1}" <<<"$output"; then
      echo "check-online: the output holds \"${want:1}\"" >&2
      exit 1
    fi
    continue
  fi
  # Everything after the first line that holds the text.
  after=$(awk -v want="$want" 'found { print; next } index($0, want) { found = 1 } END { exit !found }' <<<"$rest") || {
    echo "check-online: no line holds \"$want\" (after the lines found before it)" >&2
    exit 1
  }
  rest=$after
done <"$expected"
