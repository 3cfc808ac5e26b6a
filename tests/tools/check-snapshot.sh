#!/usr/bin/env bash
# A run with --snapshot writes a whole PNG of the screen's size; one whose folder is missing
# says so, fails and leaves nothing behind.
# Usage: check-snapshot.sh PROGRAM DATA_DIR
set -u
program=$1 data_dir=$2
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
fail() { echo "check-snapshot: $*" >&2; exit 1; }

shot="$data_dir/night highway.png"
output=$("$program" --data-dir "$data_dir/run" --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 5 \
  --snapshot "$shot" 2>&1) || fail "the run failed: $output"
grep -qF "Snapshot of the main camera's view (1920x1080) saved to $shot." <<<"$output" || fail "no saved line: $output"
[[ -f $shot ]] || fail "no file"
bytes() { od -An -tx1 -j "$1" -N "$2" "$shot" | tr -d ' \n'; }
[[ $(bytes 0 8) == 89504e470d0a1a0a ]] || fail "not a PNG signature"
[[ $(bytes 12 4) == 49484452 ]] || fail "the first chunk is not the header"
[[ $(bytes 16 4) == 00000780 && $(bytes 20 4) == 00000438 ]] || fail "not 1920x1080: $(bytes 16 8)"
size=$(stat -c %s "$shot")
[[ $(bytes $((size - 8)) 4) == 49454e44 ]] || fail "the file does not end with its end chunk"

missing="$data_dir/no such folder/view.png"
output=$("$program" --data-dir "$data_dir/run" --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 2 \
  --snapshot "$missing" 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "a snapshot into a missing folder exited with $status"
grep -qF "Snapshot not saved: Could not write $missing" <<<"$output" || fail "no refusal line: $output"
[[ ! -e "$data_dir/no such folder" ]] || fail "the missing folder was made"
echo "check-snapshot: ok"
