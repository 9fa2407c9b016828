#!/usr/bin/env bash
# Rewarded videos and the daily calendar in the real window, with real X mouse events:
#  1. the map's "+" opens the currency shop; its video, watched to the end, raises the gems by 5;
#  2. the next video, closed early, leaves them as they are;
#  3. three runs on three following days (the prize clock set per run) claim day 1, 2 and 3 of
#     the calendar, and the profile keeps the gems of each.
# Videos are shortened through a copy of the settings file. With SHOTS_FOLDER the calendar of the
# third day is saved there as daily_calendar.png.
#   usage: rewards_window.sh PATH/TO/bobblimo [SHOTS_FOLDER]
# Exit 77 (skipped) without Xvfb, xdotool or sqlite3.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"

game="${1:?usage: rewards_window.sh PATH/TO/bobblimo [SHOTS_FOLDER]}"
shots="${2:-}"
[[ -x "$game" ]] || fail "no game executable at $game"
command -v sqlite3 >/dev/null 2>&1 || { echo "SKIP: sqlite3 is not installed"; exit 77; }
enter_display "$0" "$@"

game="$(absolute_path "$game")"
shots="$(make_folder "$shots")"
work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-rewards.XXXXXX")"
# The display resets when its last client leaves; a client that waits for a window that never
# comes keeps it up between the game's runs.
xdotool search --sync --name '^no window has this name$' >/dev/null 2>&1 &
keeper=$!
trap 'rc=$?; kill "$keeper" 2>/dev/null; (exit $rc); finish' EXIT
echo "work folder: $work"
# F12 writes its picture into the folder the game runs in.
cd "$work" || fail "no work folder"

# Short videos that load at once: the settings file's own knobs.
cp -r "$here/../../assets" "$work/assets"
sed -i -e 's/"videoSeconds": [0-9.]*/"videoSeconds": 3/' -e 's/"loadSeconds": [0-9.]*/"loadSeconds": 0.3/' \
    "$work/assets/Monetisation.json"
export BOBBLIMO_ASSETS="$work/assets"

gems() { sqlite3 "$work/profile.db" "SELECT value FROM prefs WHERE key = 'Gems'"; }
# Waits until the stored gems read $1.
wait_for_gems() {
    local want="$1" got
    for _ in $(seq 1 50); do
        got="$(gems 2>/dev/null)"
        [[ "$got" == "$want" ]] && return 0
        sleep 0.2
    done
    fail "the profile holds '$got' gems, expected $want"
}

# Waits up to $3 seconds until the log holds $2 lines matching $1.
wait_for_count() {
    local pattern="$1" want="$2" seconds="$3"
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        (($(grep -cE "$pattern" "$log") >= want)) && return 0
        sleep 0.2
    done
    return 1
}

# --- videos ---
export BOBBLIMO_REWARD_CLOCK="2026-03-10T10:00:00Z"
start_game "$game"
point="$(wait_for_point 'ui: Canvas/ShopGems' 0 20)" || fail "the map's gem shop button never showed"
wait_for_line 'HandleRewardBasedVideoLoaded event received' 0 15 || fail "no video loaded"
start="$(gems)"
[[ -n "$start" ]] || fail "no gems stored on the first run"
echo "gems at start: $start"

mark=$(lines)
click "$point"
point="$(wait_for_point 'ui: Canvas/MenuCurrencyShop/Video' "$mark" 10)" || fail "the currency shop's video button never showed"
mark=$(lines)
click "$point"
close="$(wait_for_point 'ui: HouseAdPlayer/Close' "$mark" 10)" || fail "the video player never showed"
shot house_ad || fail "the game wrote no screenshot for F12"
wait_for_line 'HandleRewardBasedVideoRewarded event received' "$mark" 15 || fail "the video did not play to its end"
click "$close"
wait_for_line 'HandleRewardBasedVideoClosed event received' "$mark" 10 || fail "the player did not close"
wait_for_gems $((start + 5))
echo "video watched to the end: gems $start -> $((start + 5))"
point="$(wait_for_point 'ui: Canvas/RewardPopup/Collect' "$mark" 10)" || fail "no reward popup"
# The game logs every press it takes. A tap it had that left the popup up is a fault; a tap it
# never had (the display lost it) is tapped again, as a player would.
for try in 1 2 3; do
    tap=$(lines)
    click "$point"
    wait_for_line 'ui: Canvas/RewardPopup/Collect gone' "$tap" 4 && break
    pressed="$(tail -n +"$((tap + 1))" "$log" | grep -E '^\[log\] pointer: down' | head -n 1)"
    [[ -z "$pressed" ]] || fail "the popup stayed after the game took the tap on Collect (${pressed#\[log\] })"
    ((try < 3)) || fail "the reward popup did not close: none of three taps on Collect reached the game"
    echo "the tap on Collect never reached the game ($(xdotool getmouselocation 2>&1)); tapping again"
done

mark=$(lines)
wait_for_count 'HandleRewardBasedVideoLoaded event received' 2 15 || fail "the next video did not load"
point="$(wait_for_point 'ui: Canvas/ShopGems' 0 5)"
click "$point"
point="$(wait_for_point 'ui: Canvas/MenuCurrencyShop/Video' "$mark" 10)" || fail "the shop did not open again"
mark=$(lines)
click "$point"
close="$(wait_for_point 'ui: HouseAdPlayer/Close' "$mark" 10)" || fail "the second video never showed"
click "$close"
wait_for_line 'HandleRewardBasedVideoClosed event received' "$mark" 10 || fail "the early close did not close the player"
sleep 4
tail -n +"$((mark + 1))" "$log" | grep -q 'HandleRewardBasedVideoRewarded' && fail "a video closed early was rewarded"
wait_for_gems $((start + 5))
echo "video closed early: gems stay $((start + 5))"
close_game

# --- the calendar, one run per day ---
expected=$((start + 5))
prizes=(10 15 20)
for day in 0 1 2; do
    export BOBBLIMO_REWARD_CLOCK="2026-03-1$((day))T10:00:00Z"
    start_game "$game"
    point="$(wait_for_point 'ui: Canvas/DailyButton' 0 20)" || fail "no calendar button on day $((day + 1))"
    mark=$(lines)
    click "$point"
    claim="$(wait_for_point 'ui: Canvas/DailyRewards/Claim' "$mark" 10)" || fail "day $((day + 1)) could not be claimed"
    if [[ $day -eq 2 ]]; then
        shot daily_calendar || fail "the game wrote no screenshot for F12"
    fi
    click "$claim"
    expected=$((expected + prizes[day]))
    wait_for_gems "$expected"
    echo "day $((day + 1)) claimed: gems $expected"
    if [[ $day -eq 2 && -n "$shots" ]]; then
        mark=$(lines)
        point="$(wait_for_point 'ui: Canvas/DailyRewards/Close' 0 5)" && click "$point"
        point="$(wait_for_point 'ui: Canvas/TimedButton' "$mark" 10)" || fail "no gift button"
        click "$point"
        wait_for_point 'ui: Canvas/TimedRewards/Claim' "$mark" 10 >/dev/null || fail "the gift panel did not open"
        shot timed_gift || fail "the game wrote no screenshot for F12"
    fi
    close_game
done
echo "PASS: a watched video pays 5 gems, an early close nothing; three days of the calendar pay 10, 15 and 20"
