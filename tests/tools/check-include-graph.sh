#!/usr/bin/env bash
# Holds every include of platform/, src/, scenes/, scenarios/ and apps/ to the folder table beside this
# script: a folder may include itself and the folders its row names ("src/*" names them all),
# nothing else. Platform
# headers are reached as "engine/<folder>/X.h" and never include game code.
#   check-include-graph.sh [repository root]
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
table="$(cd "$(dirname "$0")" && pwd)/include-graph.txt"
cd "$root"

declare -A allowed=()
while IFS= read -r line; do
  line="${line%%#*}"
  [[ "$line" =~ ^[[:space:]]*$ ]] && continue
  from="${line%%:*}"; from="${from//[[:space:]]/}"
  allowed["$from"]=" ${line#*:} "
done < "$table"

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

status=0
while IFS= read -r -d '' file; do
  from="$(folder_of "$file")"
  while IFS= read -r path; do
    to="$(target_of "$file" "$path")"
    [[ -z "$to" || "$to" == "$from" ]] && continue
    if [[ "$to" == bare:* ]]; then
      echo "$file: \"$path\" names a platform header without the engine/ prefix"
      status=1
      continue
    fi
    # Game, scenes and the program may use any platform folder; platform may not look up.
    [[ "$from" != platform/* && "$to" == platform/* ]] && continue
    row="${allowed[$from]:-}"
    if [[ "$row" != *" $to "* && "$row" != *" ${to%%/*}/* "* ]]; then
      echo "$file: $from may not include $to (\"$path\"); add the edge to $(basename "$table") if it belongs"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform src scenes scenarios apps -name '*.cpp' -print0 -o -name '*.h' -print0)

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
