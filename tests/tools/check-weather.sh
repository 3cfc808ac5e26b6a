#!/usr/bin/env bash
# Plays the weather session twice with the same seed (the two must print the same), then checks
# that the run printed its fog, its puddles, a strike with its thunder and the weather it ran in.
# Usage: check-weather.sh PROGRAM DATA_DIR SCRIPT [PROGRAM_ARGS...]
set -u
here=$(dirname "$0")
bash "$here/replay-session.sh" "$@" || exit 1
out="$2/out-1.txt"
status=0
for line in '^Weather sliders: rain 0\.8, lightning 1\.$' '^\[Weather\] Fog density 0\.0' \
            '^\[Weather\] Puddles on the road: 0\.5$' '^\[Weather\] Strike at [0-9]+ m: (close|far) thunder at 0\.[0-9]+ in [0-9.]+ s$' \
            '^  Weather: rain 0\.8, lightning 1$'; do
  grep -Eq "$line" "$out" || { echo "check-weather: no line matching $line" >&2; status=1; }
done
[[ $status -eq 0 ]] || cat "$out"
exit $status
