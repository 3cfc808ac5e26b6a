#!/usr/bin/env bash
# Runs the program once per row of a table of requests it must refuse, each in a fresh data
# folder, and checks the exit status and the one line that says why.
# Usage: check-refusals.sh PROGRAM DATA_DIR TABLE
# TABLE rows: STATUS | TEXT | ARGUMENTS [| TEXT AFTER]; '#' starts a comment. ARGUMENTS are
# words as the shell splits them ("@DATA" is the row's data folder, which holds an empty file
# empty.txt, and "@SESSIONS" the session scripts beside this script); TEXT must be in the output.
# With TEXT AFTER, a second plain launch on the same folder must print it (nothing was stored).
set -u
program=$1 data_dir=$2 table=$3
bad=0 row=0
sessions=$(cd "$(dirname "$0")/sessions" && pwd)
trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }
while IFS= read -r line; do
  [[ -z "${line// /}" || $line == \#* ]] && continue
  row=$((row + 1))
  IFS='|' read -r status text words after <<<"$line"
  status=$(trim "$status") text=$(trim "$text") after=$(trim "${after:-}")
  dir="$data_dir/$row"
  rm -rf "$dir" && mkdir -p "$dir" && : >"$dir/empty.txt" || exit 1
  eval "args=($words)"
  args=("${args[@]//@DATA/$dir}")
  args=("${args[@]//@SESSIONS/$sessions}")
  text=${text//@DATA/$dir}
  output=$("$program" --data-dir "$dir" "${args[@]}" 2>&1)
  got=$?
  if [[ $got -ne $status ]] || ! grep -qF -- "$text" <<<"$output"; then
    printf '%s\n' "$output" | tail -20
    echo "check-refusals: row $row (${args[*]}): status $got, expected $status with \"$text\"" >&2
    bad=1
    continue
  fi
  if [[ -n $after ]] && ! "$program" --data-dir "$dir" --frames 600 2>&1 | grep -qF -- "$after"; then
    echo "check-refusals: row $row: a later launch lacks \"$after\"" >&2
    bad=1
  fi
done <"$table"
exit $bad
