#!/usr/bin/env bash
# Holds every include of platform/, src/, scenes/, scenarios/ and apps/ to the layer order beside this
# script: a folder may include itself and the folders below it, and a folder above only through
# a listed tie. An upward include is reported with the cycle it closes. Platform headers are
# reached as "engine/<folder>/X.h" and never include game code.
#   check-include-graph.sh [repository root]
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
table="$(cd "$(dirname "$0")" && pwd)/include-graph.txt"
cd "$root"

declare -A rank=() tie=() tie_used=()
n=0
while IFS= read -r line; do
  line="${line%%#*}"
  [[ "$line" =~ ^[[:space:]]*$ ]] && continue
  if [[ "$line" =~ ^tie[[:space:]]+([^[:space:]]+)[[:space:]]+([^[:space:]:]+): ]]; then
    tie["${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"]=1
  else
    read -r folder _ <<<"$line"
    rank["$folder"]=$((n++))
  fi
done < "$table"

status=0
for pair in "${!tie[@]}"; do
  read -r low high <<<"$pair"
  if [[ -z "${rank[$low]:-}" || -z "${rank[$high]:-}" || ${rank[$low]} -ge ${rank[$high]} ]]; then
    echo "$(basename "$table"): tie $low $high must name two folders of the order, the lower first"
    status=1
  fi
done

# The folder a file belongs to: platform/engine/ui/X.h -> platform/ui, src/race/X.cpp -> src/race.
folder_of() {
  case "$1" in
    platform/engine/*) local rest="${1#platform/engine/}"; echo "platform/${rest%%/*}" ;;
    src/*) local rest="${1#src/}"; echo "src/${rest%%/*}" ;;
    scenes/*) echo scenes ;;
    scenarios/*) echo scenarios ;;
    apps/*) local rest="${1#apps/}"; echo "apps/${rest%%/*}" ;;
  esac
}

# The folder an include names, seen from the including file; empty for system headers.
target_of() {
  local file="$1" path="$2" dir
  dir="$(dirname "$file")"
  if [[ "$path" == engine/* ]]; then
    [[ -e "platform/$path" ]] && folder_of "platform/$path"
  elif [[ -e "$dir/$path" ]]; then
    folder_of "$dir/$path"
  elif [[ -e "src/$path" ]]; then
    folder_of "src/$path"
  elif [[ -e "scenes/$path" ]]; then
    echo scenes
  elif [[ "$path" == scenarios/* && -e "$path" ]]; then
    echo scenarios
  elif [[ -e "platform/$path" || -e "platform/engine/$path" ]]; then
    echo "bare:$path"
  fi
}

# Every cross-folder include, kept so an upward one can be traced back down to where it started.
declare -A edges=() unplaced=()
upward=()
while IFS= read -r -d '' file; do
  from="$(folder_of "$file")"
  if [[ -z "${rank[$from]:-}" ]]; then
    [[ -z "${unplaced[$from]:-}" ]] && echo "$from has no place in the order of $(basename "$table")"
    unplaced["$from"]=1
    status=1
    continue
  fi
  while IFS= read -r path; do
    to="$(target_of "$file" "$path")"
    [[ -z "$to" || "$to" == "$from" ]] && continue
    if [[ "$to" == bare:* ]]; then
      echo "$file: \"$path\" names a platform header without the engine/ prefix"
      status=1
      continue
    fi
    [[ -z "${rank[$to]:-}" ]] && continue  # reported as unplaced when its own files are walked
    edges["$from"]+=" $to"
    if ((rank[$to] > rank[$from])); then
      if [[ -n "${tie[$from $to]:-}" ]]; then
        tie_used["$from $to"]=1
      else
        upward+=("$file|$from|$to|$path")
      fi
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform src scenes scenarios apps -name '*.cpp' -print0 -o -name '*.h' -print0)

# A path of includes from one folder to another, breadth first: "a -> b -> c"; empty when none.
path_between() {
  local start="$1" goal="$2" node next
  local -A seen=(["$start"]=1) came=()
  local queue=("$start")
  while ((${#queue[@]})); do
    node="${queue[0]}"; queue=("${queue[@]:1}")
    if [[ "$node" == "$goal" ]]; then
      local trail="$goal"
      while [[ "$node" != "$start" ]]; do node="${came[$node]}"; trail="$node -> $trail"; done
      echo "$trail"
      return
    fi
    for next in ${edges[$node]:-}; do
      [[ -n "${seen[$next]:-}" ]] && continue
      seen["$next"]=1; came["$next"]="$node"; queue+=("$next")
    done
  done
}

for entry in "${upward[@]}"; do
  IFS='|' read -r file from to path <<<"$entry"
  echo "$file: $from sits below $to and may not include it (\"$path\")"
  if cycle="$(path_between "$to" "$from")" && [[ -n "$cycle" ]]; then
    echo "  it closes the cycle $from -> $cycle"
  else
    echo "  no cycle yet: if $from belongs above $to, move it up in $(basename "$table")"
  fi
  status=1
done

for pair in "${!tie[@]}"; do
  if [[ -z "${tie_used[$pair]:-}" ]]; then
    echo "$(basename "$table"): nothing uses the tie $pair any more; take it out"
    status=1
  fi
done

# Tests and benchmarks name platform headers with the prefix too.
if bare=$(grep -rnE '^\s*#\s*include\s+"(core|math|tasks|data|ui|localization|physics|vehicle|render|input|net|services)/' tests bench \
           | while IFS=: read -r f n rest; do
               p=$(sed -n 's/.*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$rest")
               [[ -e "platform/engine/$p" && ! -e "src/$p" && ! -e "tests/$p" && ! -e "$(dirname "$f")/$p" ]] && echo "$f:$n: \"$p\" names a platform header without the engine/ prefix"
             done) && [[ -n "$bare" ]]; then
  echo "$bare"
  status=1
fi
exit $status
