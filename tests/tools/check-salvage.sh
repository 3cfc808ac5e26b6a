#!/usr/bin/env bash
# Damages the preferences store between two launches and checks that the second keeps every
# entry it can still read (the balance among them) and says what it kept and that the rest is lost.
# Usage: check-salvage.sh PROGRAM DATA_DIR
set -u
program=$1 data_dir=$2
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
"$program" --data-dir "$data_dir" --grant-money 12345 --frames 300 >/dev/null 2>&1 || exit 1
# Four bytes over two cell pointers of the entries' page: two rows point nowhere.
printf '\xff\xff\xff\xff' | dd of="$data_dir/prefs.sqlite3" bs=1 seek=$((4096 + 8 + 20)) conv=notrunc 2>/dev/null
output=$("$program" --data-dir "$data_dir" --frames 300 2>&1)
status=$?
printf '%s\n' "$output"
fail() { echo "check-salvage: $1" >&2; exit 1; }
[[ $status -eq 0 ]] || fail "exit status $status"
grep -q 'entries of the damaged preferences store were kept: ' <<<"$output" || fail "no line says what was kept"
grep -q 'are lost' <<<"$output" || fail "no line says what was lost"
grep -qx 'Balance: 17345' <<<"$output" || fail "the balance was not kept"
ls "$data_dir"/prefs.sqlite3.damaged-* >/dev/null 2>&1 || fail "the damaged file was not kept aside"
