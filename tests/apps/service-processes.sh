# Sourced by the scripts that start service processes on loopback. They set `dir` (where each
# process writes NAME.txt), `logs` (the outputs to show when the check fails) and `check` (the
# script's name) first. Every process started goes in `pids` and is killed when the script exits.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  for log in "${logs[@]}"; do
    [[ -f "$dir/$log.txt" ]] && { echo "----- $log"; cat "$dir/$log.txt"; }
  done
  echo "$check: $1" >&2
  exit 1
}
# Waits up to $2 seconds for $1's output to say "$3 on 127.0.0.1:PORT."; prints the port.
port_of() {
  local log="$dir/$1.txt" deadline=$((SECONDS + $2)) port
  while ((SECONDS < deadline)); do
    port=$(sed -n "s/^$3 on 127\\.0\\.0\\.1:\\([0-9][0-9]*\\)\\.\$/\\1/p" "$log" 2>/dev/null)
    [[ -n $port ]] && { echo "$port"; return 0; }
    sleep 0.1
  done
  return 1
}
