#!/usr/bin/env bash
# Plays a session script on a fresh data folder and checks that every run's summary adds up,
# then launches again on the same folder and checks that it sees the account the first left.
# Usage: check-session.sh PROGRAM DATA_DIR SCRIPT [PROGRAM_ARGS...] (the arguments go to the first launch)
set -u
program=$1 data_dir=$2 script=$3
shift 3
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
first=$("$program" --data-dir "$data_dir" --seed 7 --device-date 2026-03-10 --session "$script" --log all "$@" 2>&1)
status=$?
printf '%s\n' "$first"
if [[ $status -ne 0 ]]; then
  echo "check-session: the session exited with status $status" >&2
  exit 1
fi
awk '
  function fail(why) { print "check-session: run " n ": " why > "/dev/stderr"; bad = 1 }
  function close_run() {
    if (!(distance > 0)) fail("no distance driven")
    if (earned != after - before) fail("earned " earned " but the balance went " before " -> " after)
    if (n > 1 && before != last_after) fail("started at balance " before " after the last run left " last_after)
    if (ended ~ /crashed|clock ran out|bomb went off/ && earned != paid * (doubled ? 2 : 1))
      fail("earned " earned " but the run paid " paid (doubled ? " (doubled)" : ""))
    if (ended ~ /crashed/ && crashes != 1) fail("a crash counted " crashes " crashes")
    if (mode == "TimeAttack" && (ended !~ /clock ran out/ || duration < 99 || duration > 101))
      fail("the time attack ended after " duration " s (" ended ")")
    seen[mode] = 1
    last_after = after
  }
  /^\[Race\] Run over:/ { paid = $NF; sub(/\.$/, "", paid); doubled = 0 }
  /^Reward doubled: / { doubled = 1 }
  /^Run [0-9]+ summary:$/ { n++ }
  /^  Mode: / { mode = $2 }
  /^  Duration: / { duration = $2; ended = $0 }
  /^  Distance: [0-9.]+ km$/ { distance = $2 }
  /^  Money earned: / { earned = $3; sub(/;/, "", earned); before = $5; after = $7 }
  # The crash count closes each block.
  /^  Crashes: / { crashes = $2; close_run() }
  END {
    for (m in want) if (!(m in seen)) { print "check-session: no run in mode " m > "/dev/stderr"; bad = 1 }
    exit bad
  }
  BEGIN { split("OneWay TwoWay TimeAttack Bomb Freeroam", list, " "); for (i in list) want[list[i]] = 1 }
' <<<"$first" || exit 1

# The second launch opens the menu on what the first one left.
second=$("$program" --data-dir "$data_dir" --device-date 2026-03-10 --frames 600 --log all 2>&1) || exit 1
left=$(grep -A1 '^Account:' <<<"$first" | tail -2)
seen=$(grep -A1 '^Account:' <<<"$second" | head -2)
if [[ "$left" != "$seen" ]]; then
  printf 'check-session: the first launch left\n%s\nbut the second saw\n%s\n' "$left" "$seen" >&2
  exit 1
fi
