#!/usr/bin/env bash
# Plays a drone session that takes photos through several looks, checks every photo as
# check-photo.sh does, then that the looks differ and that the palette photo keeps its colours.
# The run summary lists each photo with the look it was taken through, in LOOKS order.
# Usage: check-drone-looks.sh PROGRAM PHOTO_CHECK LOOKS_CHECK DATA_DIR EXPECTED_PHOTOS
#        PALETTE_PHOTO_NUMBER PALETTE_COLOURS LOOKS SCRIPT [PROGRAM_ARGS...]
#        (LOOKS: the looks' names joined by commas)
set -u
program=$1 photo_check=$2 looks_check=$3 data_dir=$4 expected=$5 palette_number=$6 colours=$7 looks=$8 script=$9
shift 9
here=$(dirname "$0")
out=$(PHOTO_CHECK_ECHO=1 bash "$here/check-photo.sh" "$program" "$photo_check" "$data_dir" "$expected" "$script" "$@") || {
  printf '%s\n' "$out"
  exit 1
}
pattern='^\[Photo\] Saved ([^ ]+) \(([0-9]+)x([0-9]+) pixels, ([0-9]+) bytes\)'
IFS=, read -r -a names <<<"$looks"
n=0
while IFS= read -r line; do
  [[ $line =~ $pattern ]] || continue
  want="  Photo: ${BASH_REMATCH[1]}, ${BASH_REMATCH[2]}x${BASH_REMATCH[3]} pixels, ${BASH_REMATCH[4]} bytes, look \"${names[$n]}\", took "
  grep -qF -- "$want" <<<"$out" || { echo "check-drone-looks: the summary lacks \"$want\"" >&2; printf '%s\n' "$out"; exit 1; }
  n=$((n + 1))
done <<<"$out"
# The game names photos by the time they were taken: in name order they are in shot order.
mapfile -t photos < <(find "$data_dir" -maxdepth 1 -name 'Moonlane_*' | sort)
[[ ${#photos[@]} -eq $expected ]] || { echo "check-drone-looks: ${#photos[@]} photos in $data_dir" >&2; exit 1; }
"$looks_check" --palette "${photos[$((palette_number - 1))]}" "$colours" "${photos[@]}"
