#!/usr/bin/env bash
# Plays the rainy night session once, then checks that the wipers sped up with the storm and
# were parked and restarted by the dashboard button, that the strikes were printed, and that
# the run summary's weather, wiper time and strikes agree with what the run printed.
# Usage: check-rainy-night.sh PROGRAM DATA_DIR SCRIPT [PROGRAM_ARGS...]
set -u
program=$1 data_dir=$2 script=$3
shift 3
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
out="$data_dir/out.txt"
"$program" --data-dir "$data_dir/run" --log all --session "$script" "$@" >"$out" 2>&1 || {
  cat "$out"
  echo "check-rainy-night: the session failed" >&2
  exit 1
}
status=0
fail() { echo "check-rainy-night: $*" >&2; status=1; }
for line in '^\[Weather\] Strike at [0-9]+ m: (close|far) thunder at 0\.[0-9]+ in [0-9.]+ s$' \
            '^  Weather: rain 0\.9, lightning 1$' '^  Wiper time: [0-9]+\.[0-9] s$' \
            '^  Lightning strikes: [1-9][0-9]*, [0-9]+ felt$'; do
  grep -Eq "$line" "$out" || fail "no line matching $line"
done
# Light rain, then the storm speeds them up; the button parks them and brings them back.
order=$(grep -E '^(Weather sliders|Wipers switch|\[Wipers\])' "$out" | tr '\n' '|')
expected='[Wipers] Medium at 0.30 rain|Weather sliders: rain 0.9, lightning 1.|[Wipers] SuperFast at 0.90 rain|'
expected+='Wipers switch: off.|[Wipers] Off at 0.90 rain|Wipers switch: auto.|[Wipers] SuperFast at 0.90 rain|'
[[ $order == "$expected" ]] || fail "wiper lines in the order $order"
# The summary counts the strikes printed, and those the phone was to feel.
strikes=$(grep -Ec '^\[Weather\] Strike at ' "$out")
felt=$(grep -Ec '^\[Weather\] Strike at .* thunder at ' "$out")
grep -qx "  Lightning strikes: $strikes, $felt felt" "$out" || fail "the summary does not count $strikes strikes, $felt felt"
# Parked for a while in the rain: the wipers ran for less time than the windshield showed rain.
wipers=$(sed -n 's/^  Wiper time: \([0-9.]*\) s$/\1/p' "$out")
rain=$(sed -n 's/^  Windshield rain: \([0-9.]*\) s$/\1/p' "$out")
awk -v w="${wipers:-0}" -v r="${rain:-0}" 'BEGIN { exit !(w > 20 && w + 2 < r) }' ||
  fail "wiper time ${wipers:-none} s against ${rain:-no} s of windshield rain"
[[ $status -eq 0 ]] || cat "$out"
exit $status
