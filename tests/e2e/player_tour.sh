#!/usr/bin/env bash
# Walks the screens a new player meets, with real X mouse and key events, and saves a picture of
# each into OUT: the map, the pre-level panel, the "Ready?" banner, play with the aiming line, the
# boost panel, the gem shop over it, the purchased panel, the colour bubble in the launcher, the
# pause panel and the settings.
#   usage: player_tour.sh PATH/TO/bobblimo OUT_FOLDER
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"

game="${1:?usage: player_tour.sh PATH/TO/bobblimo OUT_FOLDER}"
out="${2:?usage: player_tour.sh PATH/TO/bobblimo OUT_FOLDER}"
[[ -x "$game" ]] || fail "no game executable at $game"
enter_display "$here/$(basename "$0")" "$@"

game="$(absolute_path "$game")"
shots="$(make_folder "$out")"
work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-tour.XXXXXX")"
trap finish EXIT
cd "$work" || fail "no work folder"

# Clicks the newest point logged for the pattern after line $2; fails when none shows in $3 s.
press() {
    local pattern="$1" after="$2" seconds="${3:-10}" point
    point="$(wait_for_point "$pattern" "$after" "$seconds")" || fail "nothing to press for $pattern"
    click "$point"
}

start_game "$game"
wait_for_point 'map: Level1' 0 20 >/dev/null || fail "no map"
sleep 0.5
shot map
mark=$(lines)
press 'map: Level1' 0
wait_for_point 'ui: ([^ ]*/)?MenuPlay/Play' "$mark" 10 >/dev/null || fail "no pre-level panel"
sleep 0.6
shot menu_play
mark=$(lines)
press 'ui: ([^ ]*/)?MenuPlay/Play' 0
wait_for_line 'PrePlayBanner|Ready' "$mark" 15
sleep 0.5
shot ready
wait_for_play "$mark" 25
sleep 0.3
read -r ax ay <<<"$aim"
xdotool mousemove --window "$window" "$((ax - 60))" "$((ay + 40))" sleep 0.15 mousedown 1 sleep 0.3 \
    mousemove --window "$window" "$((ax - 90))" "$ay" sleep 0.5
shot aiming
# Back to where the press began, below the aim band, so letting go does not fire.
xdotool mousemove --window "$window" "$ax" "$((ay + 2000))" sleep 0.2 mouseup 1
sleep 0.5

mark=$(lines)
press 'ui: ([^ ]*/)?BoostColor' 0
sleep 0.6
shot boost_panel
mark=$(lines)
press 'ui: ([^ ]*/)?MenuBoostShop/Buy' 0
sleep 0.6
shot purchased
if point="$(wait_for_point 'ui: ([^ ]*/)?MenuPurchased/Close' "$mark" 5)"; then click "$point"; fi
sleep 0.6
shot colour_launcher
# Buy until the gems run out: the gem shop opens over the boost panel.
for _ in $(seq 1 6); do
    mark=$(lines)
    point="$(wait_for_point 'ui: ([^ ]*/)?BoostAim' 0 3)" || break
    click "$point"
    sleep 0.5
    point="$(wait_for_point 'ui: ([^ ]*/)?MenuBoostShop/Buy' "$mark" 3)" || break
    click "$point"
    sleep 0.6
    if wait_for_point 'ui: ([^ ]*/)?MenuCurrencyShop/Close' "$mark" 2 >/dev/null; then break; fi
    if point="$(wait_for_point 'ui: ([^ ]*/)?MenuPurchased/Close' "$mark" 3)"; then click "$point"; fi
    sleep 0.4
done
shot gems_over_boost
xdotool key --window "$window" Escape sleep 0.4 key --window "$window" Escape sleep 0.4 key --window "$window" Escape
sleep 0.8

mark=$(lines)
press 'ui: ([^ ]*/)?PauseButton' 0
sleep 0.6
shot pause
close_game
