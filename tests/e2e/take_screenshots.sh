#!/usr/bin/env bash
# Takes the README's pictures with the real game in a virtual display: OUT/map.png (the map) and
# OUT/level.png (a level in play after one shot, with the aiming line held out), 540 × 960.
#   usage: take_screenshots.sh PATH/TO/bobblimo OUT_FOLDER [LEVEL]   (LEVEL defaults to 5)
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"

game="${1:?usage: take_screenshots.sh PATH/TO/bobblimo OUT_FOLDER [LEVEL]}"
out="${2:?usage: take_screenshots.sh PATH/TO/bobblimo OUT_FOLDER [LEVEL]}"
level="${3:-5}"
[[ -x "$game" ]] || fail "no game executable at $game"
enter_display "$0" "$@"

game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-shots.XXXXXX")"
trap finish EXIT

# The map, as a fresh profile first sees it.
BOBBLIMO_STORE="$work/map.db" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}" \
    "$game" --screenshot "$out/map.png" --frames 120 --fixed-delta 2>"$work/map.txt" ||
    fail "the map screenshot failed: $(tail -n 3 "$work/map.txt")"
echo "wrote $out/map.png"

# The level: one shot, then the aiming line held out while the game saves a picture (F12 writes
# into the folder it runs in).
cd "$work" || fail "no work folder"
start_game "$game" --level "$level"
wait_for_play 0 30
moves_before="$(moves_left)"
mark=$(lines)
read -r ax ay <<<"$aim"
xdotool mousemove --window "$window" "$ax" "$ay" sleep 0.15 mousedown 1 sleep 0.4 mouseup 1
wait_for_line "^\[log\] moves: $((moves_before - 1))\$" "$mark" 15 || fail "the shot was not fired"
wait_for_play "$mark" 20
xdotool mousemove --window "$window" "$((ax - 120))" "$((ay - 60))" sleep 0.15 mousedown 1 sleep 0.3 \
    mousemove --window "$window" "$((ax - 140))" "$((ay - 80))" sleep 0.6 key --window "$window" F12 sleep 0.5
shot=""
for _ in $(seq 1 25); do
    for file in "$work"/bobblimo-*.png; do
        [[ -e "$file" ]] && shot="$file"
    done
    [[ -n "$shot" ]] && break
    sleep 0.2
done
# Let go outside the field's aim band would still fire; the picture is taken, so a shot is fine.
xdotool mouseup 1
[[ -n "$shot" ]] || fail "the game wrote no screenshot for F12"
mv "$shot" "$out/level.png"
echo "wrote $out/level.png"
close_game
