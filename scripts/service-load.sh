#!/usr/bin/env bash
# Loads one moonlane-service on loopback with 8 rooms of 8 clients, each streaming car states at
# the race's rate (15 a second) and a numbered reliable call a second, and prints the messages a
# second it held, its processor time per message, the latency through it and what the reliable
# channel lost (it must lose nothing; the run fails otherwise).
#   scripts/service-load.sh [seconds, default 60] [extra moonlane-service-load options]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
cmake --preset release >/dev/null
cmake --build --preset release --target moonlane-service moonlane-service-load -j "${LOAD_JOBS:-6}" >/dev/null

log=$(mktemp)
build/release/moonlane-service --port 0 >"$log" 2>&1 &
service=$!
trap 'kill -TERM "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; rm -f "$log"' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^Listening on 127\.0\.0\.1:\([0-9][0-9]*\)\.$/\1/p' "$log")
  [[ -n "$port" ]] && break
  sleep 0.05
done
if [[ -z "$port" ]]; then
  echo "service-load: the service did not start" >&2
  cat "$log" >&2
  exit 1
fi
# Bounded: the run itself, plus the time to fill the rooms and drain.
timeout $((seconds + 60)) build/release/moonlane-service-load --service "127.0.0.1:$port" --seconds "$seconds" \
  --service-pid "$service" "$@"
