#!/usr/bin/env bash
# Plays a drone session that takes photos through several looks, checks every photo as
# check-photo.sh does, then that the looks differ and that the palette photo keeps its colours.
# Usage: check-drone-looks.sh PROGRAM PHOTO_CHECK LOOKS_CHECK DATA_DIR EXPECTED_PHOTOS
#        PALETTE_PHOTO_NUMBER PALETTE_COLOURS SCRIPT [PROGRAM_ARGS...]
set -u
program=$1 photo_check=$2 looks_check=$3 data_dir=$4 expected=$5 palette_number=$6 colours=$7 script=$8
shift 8
here=$(dirname "$0")
bash "$here/check-photo.sh" "$program" "$photo_check" "$data_dir" "$expected" "$script" "$@" >/dev/null || exit 1
# The game names photos by the time they were taken: in name order they are in shot order.
mapfile -t photos < <(find "$data_dir" -maxdepth 1 -name 'Moonlane_*' | sort)
[[ ${#photos[@]} -eq $expected ]] || { echo "check-drone-looks: ${#photos[@]} photos in $data_dir" >&2; exit 1; }
"$looks_check" --palette "${photos[$((palette_number - 1))]}" "$colours" "${photos[@]}"
