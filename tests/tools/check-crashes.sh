#!/usr/bin/env bash
# The crash step across many seeds: every run must end in a crash, whatever the traffic does,
# and the session must end with status 0. Every map is opened first, so each mode finds its map.
# Runs a few at a time, each in its own data folder.
# Usage: check-crashes.sh PROGRAM DATA_DIR FIRST_SEED LAST_SEED MODE...
set -u
program=$1 data_dir=$2 first=$3 last=$4
shift 4
modes=("$@")
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
run() {
  local seed=$1 mode=$2 dir="$data_dir/$1"
  mkdir -p "$dir"
  printf 'mode %s\nstart\ncrash\ntake\n' "$mode" >"$dir/session.txt"
  "$program" --data-dir "$dir" --seed "$seed" --device-date 2026-03-10 --grant-distance 20 --session "$dir/session.txt" >"$dir/out.txt" 2>&1
  echo "status $?" >>"$dir/out.txt"
}
seed=$first
while ((seed <= last)); do
  for ((batch = 0; batch < 3 && seed <= last; batch++, seed++)); do
    run "$seed" "${modes[$(((seed - first) % ${#modes[@]}))]}" &
  done
  wait
done
bad=0
for ((seed = first; seed <= last; seed++)); do
  out="$data_dir/$seed/out.txt"
  ended=$(grep -m1 '^  Duration: ' "$out")
  if ! grep -qx 'status 0' "$out" || ! grep -q '(crashed)$\|(the bomb went off)$' <<<"$ended"; then
    tail -30 "$out"
    echo "check-crashes: seed $seed: ${ended:-no run summary}" >&2
    bad=1
  else
    echo "seed $seed: $ended"
  fi
done
exit $bad
