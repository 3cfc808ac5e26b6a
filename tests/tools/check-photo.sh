#!/usr/bin/env bash
# Plays a photo session, then checks every photo it says it saved: the file is in the data
# folder with the bytes it printed, named as the game names photos, and decodes at the size it
# printed. Usage: check-photo.sh PROGRAM PHOTO_CHECK DATA_DIR EXPECTED_PHOTOS SCRIPT [PROGRAM_ARGS...]
set -u
program=$1 checker=$2 data_dir=$3 expected=$4 script=$5
shift 5
here=$(dirname "$0")
out=$(bash "$here/run-program.sh" 0 "$program" "$data_dir" "Session step: photo" --session "$script" "$@") || {
  printf '%s\n' "$out"
  exit 1
}
status=0 count=0
pattern='^\[Photo\] Saved ([^ ]+) \(([0-9]+)x([0-9]+) pixels, ([0-9]+) bytes\) in (.+)$'
while IFS= read -r line; do
  [[ $line =~ $pattern ]] || continue
  name=${BASH_REMATCH[1]} width=${BASH_REMATCH[2]} height=${BASH_REMATCH[3]} bytes=${BASH_REMATCH[4]} dir=${BASH_REMATCH[5]}
  count=$((count + 1))
  file="$data_dir/$name"
  if [[ $dir != "$data_dir" || ! -f $file ]]; then
    echo "check-photo: $name is not in the data folder $data_dir" >&2
    status=1
    continue
  fi
  size=$(stat -c %s "$file")
  [[ $size -eq $bytes ]] || { echo "check-photo: $name has $size bytes, the program said $bytes" >&2; status=1; }
  "$checker" "$file" "$width" "$height" || status=1
done <<<"$out"
[[ $count -eq $expected ]] || { echo "check-photo: $count photos saved, expected $expected" >&2; status=1; }
# A caller that checks more of the run asks for its output with PHOTO_CHECK_ECHO=1.
[[ $status -eq 0 && -z ${PHOTO_CHECK_ECHO:-} ]] || printf '%s\n' "$out"
exit $status
