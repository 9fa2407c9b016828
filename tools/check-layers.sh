#!/usr/bin/env bash
# Checks the order of the folders inside game/: a file may include headers of its own folder and of
# folders below it in the order, never of one above it. The includes against the order that the
# code still has are listed in tools/layers-known.txt ("file -> header"), so that only a new one
# fails; a listed one that has gone is reported, so the list can shrink.
# Usage: tools/check-layers.sh         (exit status 1 on a new include against the order)
#        tools/check-layers.sh --list  (prints every include against the order)
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first; keep in step with the layer section of docs/ARCHITECTURE.md.
order=(common levels playfield progress content powerups presentation progress/map progress/menus hud monetisation online scenes)
known=tools/layers-known.txt

rank() {  # game folder -> its place in the order, or nothing
  local i
  for i in "${!order[@]}"; do
    if [ "${order[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
}

folder() {  # game/a/b/File.hpp -> a, or a/b for the folders that have their own place
  local rest=${1#game/}
  local first=${rest%%/*}
  local second=${rest#*/}
  second=${second%%/*}
  if [ -n "$(rank "$first/$second")" ] && [ "$rest" != "$first/$second" ]; then echo "$first/$second"; else echo "$first"; fi
}

found=$(mktemp)
trap 'rm -f "$found"' EXIT
status=0
while IFS= read -r file; do
  from=$(folder "$file")
  from_rank=$(rank "$from")
  if [ -z "$from_rank" ]; then
    echo "game folder '$from' ($file) has no place in the order: add it here and in docs/ARCHITECTURE.md"
    status=1
    continue
  fi
  while IFS= read -r header; do
    to=$(folder "$header")
    [ "$to" = "$from" ] && continue
    to_rank=$(rank "$to")
    [ -z "$to_rank" ] && continue  # a folder without a place is reported when its own files are read
    [ "$to_rank" -gt "$from_rank" ] && echo "$file -> $header"
  done < <(sed -n 's|^#include "\(game/[^"]*\)".*|\1|p' "$file")
done < <(git ls-files 'game/*.hpp' 'game/*.cpp') | sort -u >"$found"

if [ "${1:-}" = "--list" ]; then cat "$found"; exit 0; fi

new=$(comm -23 "$found" <(grep -v '^#' "$known" | sort -u))
gone=$(comm -13 "$found" <(grep -v '^#' "$known" | sort -u))
if [ -n "$gone" ]; then
  echo "no longer against the order (remove from $known):"
  echo "$gone" | sed 's/^/  /'
fi
if [ -n "$new" ]; then
  echo "includes against the order ${order[*]}:"
  echo "$new" | sed 's/^/  /'
  echo "raise an event or take a hook instead (see InitScript's hooks), or move the code to the right folder"
  status=1
fi
[ "$status" -eq 0 ] && echo "layers ok: $(wc -l <"$found") known includes against the order, no new one"
exit "$status"
