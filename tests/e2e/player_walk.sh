#!/usr/bin/env bash
# What a new player meets, in the real window with real X mouse and key events:
#  1. level 3 on a fresh profile: the teaching panel for creatures shows before play (its Go
#     button is logged), "Got it" starts play, Escape opens the pause and Escape resumes, a shot
#     is fired;
#  2. the level again from the pause panel's Restart: no teaching panel (taught once);
# and, with OUT_FOLDER (pictures of each step, F12) or BOBBLIMO_WALK_FULL=1, in new starts of the game:
#  3. level 3 again on the same profile file: no teaching panel (kept in the store);
#  4. level 13: the fire lamp's panel shows, and after it the lamp stands in the level.
# The ctest runs 1-2 in one start (new starts in a busy display have now and then gone unseen).
#   usage: player_walk.sh PATH/TO/bobblimo [OUT_FOLDER]
# Exit 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"

game="${1:?usage: player_walk.sh PATH/TO/bobblimo [OUT_FOLDER]}"
out="${2:-}"
[[ -x "$game" ]] || fail "no game executable at $game"
enter_display "$here/$(basename "$0")" "$@"

game="$(absolute_path "$game")"
shots="$(make_folder "$out")"
work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-walk.XXXXXX")"
trap finish EXIT
cd "$work" || fail "no work folder"

teach='ui: ([^ ]*/)?MenuNewThing/Go'

# "Got it" at "X Y" until the teaching panel has gone (a level may bring several new things; the
# button stays where it is from one to the next); sets `taught` to how many were shown.
got_it_until_gone() {
    local point="$1" mark
    mark=$(lines)
    taught=0
    for _ in $(seq 1 8); do
        click "$point"
        taught=$((taught + 1))
        if wait_for_line "^\[log\] $teach gone\$" "$mark" 2; then return 0; fi
    done
    fail "the teaching panel did not go after $taught presses of Got it"
}

# 1. Level 3, fresh profile.
start_game "$game" --level 3
point="$(wait_for_point "$teach" 0 30)" || fail "no teaching panel before the first level with creatures"
grep -q 'PrePlayBanner' "$log" || fail "the teaching panel came without the Ready? banner before it"
sleep 0.4
shot teach_creature
mark=$(lines)
got_it_until_gone "$point"
wait_for_play "$mark" 20
echo "play started after $taught teaching panel(s)"
shot creature_level
mark=$(lines)
xdotool key --window "$window" Escape
wait_for_point 'ui: ([^ ]*/)?MenuPause/Continue' "$mark" 10 >/dev/null || fail "Escape did not open the pause panel"
sleep 0.3
shot pause
mark=$(lines)
xdotool key --window "$window" Escape
wait_for_line '^\[log\] ui: ([^ ]*/)?MenuPause/Continue gone$' "$mark" 10 || fail "Escape on the pause panel did not resume"
wait_for_play "$mark" 15
moves_before="$(moves_left)"
mark=$(lines)
read -r ax ay <<<"$aim"
xdotool mousemove --window "$window" "$ax" "$((ay + 40))" sleep 0.15 mousedown 1 sleep 0.2 \
    mousemove --window "$window" "$ax" "$ay" sleep 0.4 mouseup 1
wait_for_line "^\[log\] moves: $((moves_before - 1))\$" "$mark" 15 || fail "the shot after the pause was not fired"
echo "paused, resumed and fired: moves $moves_before -> $((moves_before - 1))"

# 2. The level again from the pause panel: taught once, so straight to play.
wait_for_line '^\[log\] Playing$' "$mark" 20 || fail "the game did not come back to play after the shot"
sleep 0.5
mark=$(lines)
xdotool key --window "$window" Escape
point="$(wait_for_point 'ui: ([^ ]*/)?MenuPause/Restart' "$mark" 10)" || fail "no Restart on the pause panel"
mark=$(lines)
click "$point"
wait_for_line 'PrePlayBanner' "$mark" 30 || fail "Restart did not open the level again"
wait_for_play "$mark" 30
tail -n +"$((mark + 1))" "$log" | grep -qE "^\[log\] $teach at " && fail "the creatures were taught again after Restart"
echo "restarted: no teaching panel the second time"
close_game
if [[ -z "$shots" && "${BOBBLIMO_WALK_FULL:-}" != 1 ]]; then
    echo "PASS: teaching panel before play, once; pause and Escape; a shot; Restart plays straight on"
    exit 0
fi

# 3. The same level on the same profile file, in a new start: straight to play.
start_game "$game" --level 3
wait_for_play 0 30
sleep 1
grep -qE "^\[log\] $teach at " "$log" && fail "the creatures were taught a second time"
echo "taught once: no panel the second time"
close_game

# 4. The first lamp.
start_game "$game" --level 13
point="$(wait_for_point "$teach" 0 30)" || fail "no teaching panel for the fire lamp"
sleep 0.4
shot teach_lamp
mark=$(lines)
got_it_until_gone "$point"
wait_for_play "$mark" 20
wait_for_point 'ui: ([^ ]*/)?LampFIRE' 0 5 >/dev/null || fail "the fire lamp does not show in the level"
sleep 0.3
shot lamp_level
close_game
echo "PASS: teaching panels before play, once per profile; pause and Escape; the lamp in its level"
