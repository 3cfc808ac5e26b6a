#!/usr/bin/env bash
# Starts a run, sends the program a signal mid-run and checks that the session ends cleanly:
# the run is left as the pause menu's Main Menu would, its summary printed, the balance saved
# (a second launch opens on it) and the status 0.
# Usage: check-interrupt.sh PROGRAM DATA_DIR SIGNAL PROGRAM_ARGS...
set -u
program=$1 data_dir=$2 signal=$3
shift 3
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
out="$data_dir/out.txt"
"$program" --data-dir "$data_dir" "$@" >"$out" 2>&1 &
pid=$!
# Driving for a while: the headless player has changed the view once (five seconds in).
for _ in $(seq 1 600); do
  grep -q '^\[Camera\] View: FPS' "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^\[Camera\] View: FPS' "$out"; then
  cat "$out"
  echo "check-interrupt: the run never started" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
# Ten more seconds on the road, so that leaving pays something.
sleep 10
kill "-$signal" "$pid"
wait "$pid"
status=$?
cat "$out"
fail() { echo "check-interrupt: $1" >&2; exit 1; }
[[ $status -eq 0 ]] || fail "exit status $status after SIG$signal"
grep -q "^Stopped by SIG$signal" "$out" || fail "no line says the session was stopped"
grep -q '^Player presses "Main Menu"\.$' "$out" || fail "the run was not left through the pause menu"
grep -q '^Run 1 summary:$' "$out" || fail "no summary of the run"
after=$(sed -n 's/^  Money earned: .*; balance [0-9]* -> \([0-9]*\)$/\1/p' "$out" | tail -1)
[[ -n $after ]] || fail "the summary has no balance"
grep -q '^  Money earned: [1-9]' "$out" || fail "leaving the run paid nothing"
second=$("$program" --data-dir "$data_dir" --frames 600 2>&1) || fail "the second launch failed"
grep -qx "Balance: $after" <<<"$second" || fail "the second launch does not open on balance $after"
