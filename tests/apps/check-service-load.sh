#!/usr/bin/env bash
# The load run, short: a moonlane-service on a free loopback port, a relay in front of it that
# loses and swaps datagrams each way, and rooms of clients streaming car states through it with a
# numbered reliable call a second. Fails when a reliable call goes missing, comes twice or comes
# out of order. (scripts/service-load.sh is the long run on a clean link, for the figures.)
# Usage: check-service-load.sh SERVICE LOAD PROXY DATA_DIR [SECONDS]
set -u
service=$1 load=$2 proxy=$3 dir=$4 seconds=${5:-4}
rm -rf "$dir" && mkdir -p "$dir" || exit 1
check=check-service-load logs=(service proxy load)
source "$(dirname "$0")/service-processes.sh"

"$service" --port 0 >"$dir/service.txt" 2>&1 &
pids+=("$!")
service_port=$(port_of service 10 Listening) || fail "the service never said where it listens"
"$proxy" "$service_port" 0.05 0.05 7 >"$dir/proxy.txt" 2>&1 &
pids+=("$!")
port=$(port_of proxy 10 Relaying) || fail "the relay never said where it listens"

# Bounded: filling the rooms, the run, and the wait for what is still on its way.
timeout $((seconds + 60)) "$load" --service "127.0.0.1:$port" --rooms 4 --clients 8 --seconds "$seconds" \
  >"$dir/load.txt" 2>&1
status=$?
((status == 0)) || fail "the load run ended with status $status"
grep -q "Reliable calls: \([0-9]*\) of \1 arrived, 0 missing, 0 out of order\." "$dir/load.txt" ||
  fail "reliable calls went missing or out of order"
cat "$dir/load.txt"
echo "check-service-load: every reliable call arrived once and in order through a lossy link"
