#!/usr/bin/env bash
# Online play between real processes: a moonlane-service on a free loopback port and two
# moonlane players. Ada makes "Night Owls", Bram joins; both race, see each other's car and chat,
# and Bram's copy of Ada's car keeps to the track Ada drove (their --log cars lines, laid side by
# side at the same service times by follows-track.awk).
# Ada's process is killed mid-race: Bram becomes the master and races on. Then the service is
# killed: Bram reports the lost connection, goes back to the menu and ends with status 0.
# With a PROXY (tests/tools/udp_fault_proxy.cpp) the players go through a link that loses and
# swaps datagrams and stalls for 2 s once both race: the room holds, chat lines arrive once.
# Usage: check-service-play.sh SERVICE PROGRAM DATA_DIR [PROXY]
set -u
service=$1 program=$2 dir=$3 proxy=${4:-}
rm -rf "$dir" && mkdir -p "$dir" || exit 1
check=check-service-play logs=(service proxy ada bram)
source "$(dirname "$0")/service-processes.sh"
# Waits up to $2 seconds for a line of $1's output that matches the fixed text $3.
await() {
  local log="$dir/$1.txt" deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    grep -qF -- "$3" "$log" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "$1 never printed: $3"
}

cat >"$dir/ada.session" <<'SESSION'
online
region eu
map "Night Highway"
create "Night Owls"
drive 30
chat "evening from Ada"
drive 600
menu
SESSION
cat >"$dir/bram.session" <<'SESSION'
online
region eu
rooms
join "Night Owls"
drive 5
chat "evening from Bram"
drive 600
menu
SESSION

# Port 0: the service takes a free port and says which, so parallel runs never collide.
"$service" --port 0 --player-timeout 5 >"$dir/service.txt" 2>&1 &
service_pid=$!
pids+=("$service_pid")
port=$(port_of service 10 Listening) || fail "the service never said where it listens"
if [[ -n $proxy ]]; then
  "$proxy" "$port" 0.05 0.05 11 >"$dir/proxy.txt" 2>&1 &
  proxy_pid=$!
  pids+=("$proxy_pid")
  port=$(port_of proxy 10 Relaying) || fail "the relay never said where it listens"
fi

player() {
  local name=$1 seed=$2
  "$program" --service "127.0.0.1:$port" --data-dir "$dir/$name" --nickname "${name^}" --seed "$seed" \
    --device-date 2026-03-10 --session "$dir/$name.session" --log cars >"$dir/$name.txt" 2>&1 &
  pids+=("$!")
}
player ada 1
ada_pid=${pids[-1]}
await ada 40 'Room "Night Owls": made by you.'
await service 5 'Room opened: eu "Night Owls".'
player bram 2
bram_pid=${pids[-1]}
await bram 40 'Room "Night Owls": you are in as player 2 of at most 8; players: Ada (master), you.'
await bram 20 "Room \"Night Owls\": Ada's car is on the road."
await ada 20 "Room \"Night Owls\": Bram's car is on the road."
if [[ -n $proxy ]]; then
  kill -USR1 "$proxy_pid"
  await proxy 5 "Stalled for 2 s."
fi
await ada 30 "Chat: - BRAM: evening from Bram"
await bram 40 "Chat: - ADA: evening from Ada"

for name in ada bram; do
  grep -q "^Online: disconnected (ClientTimeout)" "$dir/$name.txt" && fail "$name lost the service while it ran"
done
[[ $(grep -cxF "Chat: - BRAM: evening from Bram" "$dir/ada.txt") -eq 1 ]] || fail "Ada did not see Bram's line once"
[[ $(grep -cxF "Chat: - ADA: evening from Ada" "$dir/bram.txt") -eq 1 ]] || fail "Bram did not see Ada's line once"

# Ada's phone dies mid-race: the service hears nothing more and drops her after its time-out.
kill -KILL "$ada_pid"
await bram 15 'Room "Night Owls": Ada left.'
await bram 5 'Room "Night Owls": the master is now you.'
sleep 3
kill -0 "$bram_pid" 2>/dev/null || fail "Bram's program ended after Ada left"
grep -qF 'Room "Night Owls": you left.' "$dir/bram.txt" && fail "Bram left the race when Ada did"

# The service goes: Bram's client gives it up, the race ends and the menu comes back.
kill -KILL "$service_pid"
await bram 20 "Online: disconnected (ClientTimeout)."
deadline=$((SECONDS + 30))
while kill -0 "$bram_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.2; done
kill -0 "$bram_pid" 2>/dev/null && fail "Bram's program hangs after the service went"
wait "$bram_pid"
status=$?
[[ $status -eq 0 ]] || fail "Bram's program ended with status $status"
after=$(sed -n '/^Online: disconnected (ClientTimeout)\.$/,$p' "$dir/bram.txt")
grep -qx "Main menu scene loaded." <<<"$after" || fail "Bram did not return to the menu after the disconnect"
grep -qxF "Players: 2 connected, 2 in 1 room." "$dir/service.txt" || fail "the service never counted both players"
for name in ada bram; do
  grep -F "which this client does not have." "$dir/$name.txt" && fail "$name got a call before the object it was for"
done
# Bram's copy of Ada's car against the track Ada drove, at the same service times.
awk -v owner=Ada -f "$(dirname "$0")/follows-track.awk" "$dir/ada.txt" "$dir/bram.txt" >"$dir/follows.txt"
follows=$?
cat "$dir/follows.txt"
((follows == 0)) || fail "Bram's copy of Ada's car did not follow her track"
cat "$dir/service.txt"
echo "check-service-play: two players raced through the service on port $port"
