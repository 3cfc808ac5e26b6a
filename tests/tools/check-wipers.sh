#!/usr/bin/env bash
# Plays the wipers session twice with the same seed (the two must print the same), then checks
# that the player's wipers followed the rain and the dashboard button, and that the run summary
# says how long the windshield showed rain.
# Usage: check-wipers.sh PROGRAM DATA_DIR SCRIPT [PROGRAM_ARGS...]
set -u
here=$(dirname "$0")
bash "$here/replay-session.sh" "$@" || exit 1
out="$2/out-1.txt"
status=0
for line in '^\[Wipers\] Medium at 0\.31 rain$' '^Player presses "Wipers"\.$' '^Wipers switch: off\.$' \
            '^\[Wipers\] Off at 0\.31 rain$' '^Wipers switch: auto\.$' '^  Windshield rain: [1-9][0-9]*\.[0-9] s$'; do
  grep -Eq "$line" "$out" || { echo "check-wipers: no line matching $line" >&2; status=1; }
done
# Off comes after the first press, Medium again after the second.
order=$(grep -E '^(Wipers switch|\[Wipers\])' "$out" | head -4 | tr '\n' '|')
expected='[Wipers] Medium at 0.31 rain|Wipers switch: off.|[Wipers] Off at 0.31 rain|Wipers switch: auto.|'
[[ $order == "$expected" ]] || { echo "check-wipers: wiper lines in the order $order" >&2; status=1; }
[[ $status -eq 0 ]] || cat "$out"
exit $status
