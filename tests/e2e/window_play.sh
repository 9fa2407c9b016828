#!/usr/bin/env bash
# Plays the real game in a virtual X display with real mouse events: map -> level 1 -> the
# pre-level panel's Play -> one aimed shot. Passes when the shot used a move (the log's
# "moves: N" goes down), play came back after it, the game closed cleanly and the profile file
# kept the opened level. Positions come from the game (BOBBLIMO_UI_LOG=1), not from a fixed layout.
#   usage: window_play.sh PATH/TO/bobblimo [WORK_FOLDER]
# Exit 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"

game="${1:?usage: window_play.sh PATH/TO/bobblimo [WORK_FOLDER]}"
[[ -x "$game" ]] || fail "no game executable at $game"
enter_display "$0" "$@"

work="${2:-}"
if [[ -n "$work" ]]; then
    keep_work=1
else
    work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-e2e.XXXXXX")"
fi
trap finish EXIT
echo "work folder: $work"
start_game "$game"
echo "window: $window"

# 1. The map: the first level's node.
point="$(wait_for_point 'map: Level1' 0 20)" || fail "the map never showed an open Level1 node"
echo "map node 1 at $point"
mark=$(lines)
click "$point"

# 2. The pre-level panel's Play button.
point="$(wait_for_point 'ui: ([^ ]*/)?MenuPlay/Play' "$mark" 15)" || fail "the pre-level panel's Play button never showed"
echo "MenuPlay Play at $point"
mark=$(lines)
click "$point"

# 3. The level, once a point to aim at is there.
wait_for_play "$mark" 25
moves_before="$(moves_left)"
[[ -n "$moves_before" ]] || fail "no moves count logged in the level"
echo "aiming at $aim with $moves_before moves left"

# 4. Aim and fire: press on the field, hold while the aiming line shows, release.
mark=$(lines)
read -r ax ay <<<"$aim"
xdotool mousemove --window "$window" "$ax" "$((ay + 40))" sleep 0.15 mousedown 1 sleep 0.2 \
    mousemove --window "$window" "$ax" "$ay" sleep 0.4 mouseup 1
wait_for_line "^\[log\] moves: $((moves_before - 1))\$" "$mark" 15 ||
    fail "the shot was not fired: moves left did not go from $moves_before to $((moves_before - 1))"
echo "shot fired: moves left $moves_before -> $((moves_before - 1))"
wait_for_line '^\[log\] Playing$' "$mark" 20 || fail "the game did not come back to play after the shot"
echo "the shot settled and play went on"

# 5. Close and check what was saved.
close_game
if ! command -v sqlite3 >/dev/null 2>&1; then
    echo "PASS: map -> level 1 -> Play -> one shot (sqlite3 missing: the profile was not read)"
    exit 0
fi
opened="$(sqlite3 "$work/profile.db" "SELECT value FROM prefs WHERE key = 'OpenLevel'")" ||
    fail "the profile file could not be read"
[[ "$opened" == 1 ]] || fail "the profile's OpenLevel is '$opened', expected 1"
echo "PASS: map -> level 1 -> Play -> one shot; profile keeps OpenLevel 1"
