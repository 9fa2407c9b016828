#!/usr/bin/env bash
# Plays the real game in a virtual X display with real mouse events: map -> level 1 -> the
# pre-level panel's Play -> one aimed shot. Passes when the shot used a move (the log's
# "moves: N" goes down), the game went back to play, it closed cleanly on SIGTERM and the
# profile file kept the opened level. Positions come from the game (BOBBLIMO_UI_LOG=1), not
# from a fixed layout.
#   usage: window_play.sh PATH/TO/bobblimo [WORK_FOLDER]
# Exit 77 (skipped) without xvfb-run or xdotool.
set -uo pipefail

game="${1:?usage: window_play.sh PATH/TO/bobblimo [WORK_FOLDER]}"

if [[ "${BOBBLIMO_E2E_INSIDE:-}" != 1 ]]; then
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (apt-get install xvfb xdotool)"
            exit 77
        fi
    done
    [[ -x "$game" ]] || { echo "FAIL: no game executable at $game"; exit 1; }
    # A random first display number, so runs started together do not race for the same one.
    BOBBLIMO_E2E_INSIDE=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 720x1280x24" "$0" "$@"
fi

work="${2:-}"
own_work=0
if [[ -z "$work" ]]; then
    work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-e2e.XXXXXX")"
    own_work=1
fi
mkdir -p "$work"
log="$work/bobblimo.log"
: >"$log"
pid=""

finish() {
    local rc=$?
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        sleep 1
        kill -KILL "$pid" 2>/dev/null
    fi
    if [[ $rc -ne 0 ]]; then
        echo "--- last lines of the game's log ($log) ---"
        tail -n 40 "$log"
    elif [[ $own_work -eq 1 ]]; then
        rm -rf "$work"
    fi
    exit $rc
}
trap finish EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# The newest "<key> at X,Y" line for a key matching the extended regex $1, as "X Y", once the
# log holds one that is newer than line $2; waits up to $3 seconds.
wait_for_point() {
    local pattern="$1" after="$2" seconds="$3" line
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        line="$(tail -n +"$((after + 1))" "$log" | grep -E "^\[log\] ($pattern) at [0-9]+,[0-9]+$" | tail -n 1)"
        if [[ -n "$line" ]]; then
            line="${line##* at }"
            echo "${line/,/ }"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# Waits up to $3 seconds for a log line after line $2 matching the extended regex $1.
wait_for_line() {
    local pattern="$1" after="$2" seconds="$3"
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        tail -n +"$((after + 1))" "$log" | grep -qE "$pattern" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

lines() { wc -l <"$log"; }

click() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.15 mousedown 1 sleep 0.2 mouseup 1
}

echo "work folder: $work"
# The software renderer, as on a machine without a GPU (and without the GL driver's own leaks
# under the sanitizers); a sanitizer build also gets the system libraries' leaks suppressed.
here="$(cd "$(dirname "$0")" && pwd)"
BOBBLIMO_STORE="$work/profile.db" BOBBLIMO_UI_LOG=1 SDL_AUDIODRIVER=dummy \
    SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp" \
    "$game" 2>"$work/stderr.txt" &
pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --name '^Bobblimo$' 2>/dev/null | head -n 1)"
    [[ -n "$window" ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the game exited before its window opened"
    sleep 0.2
done
[[ -n "$window" ]] || fail "no window named Bobblimo"
echo "window: $window"

# 1. The map: the first level's node.
point="$(wait_for_point 'map: Level1' 0 20)" || fail "the map never showed an open Level1 node"
echo "map node 1 at $point"
mark=$(lines)
click $point

# 2. The pre-level panel's Play button.
point="$(wait_for_point 'ui: ([^ ]*/)?MenuPlay/Play' "$mark" 15)" || fail "the pre-level panel's Play button never showed"
echo "MenuPlay Play at $point"
mark=$(lines)
click $point

# 3. The level: wait for a point to aim at; press on whatever panel stands in the way first.
aim=""
deadline=$((SECONDS + 25))
while ((SECONDS < deadline)); do
    if aim="$(wait_for_point 'field: aim' "$mark" 1)"; then break; fi
    aim=""
    banner="$(tail -n +"$((mark + 1))" "$log" | grep -E '^\[log\] ui: [^ ]*(Banner|Tutorial)[^ ]*/(Play|Go) at ' | tail -n 1)"
    if [[ -n "$banner" ]]; then
        echo "panel in the way: ${banner#\[log\] }"
        mark=$(lines)
        xy="${banner##* at }"
        click ${xy/,/ }
    fi
done
[[ -n "$aim" ]] || fail "the level never came to play (no aiming point logged)"
moves_line="$(grep -E '^\[log\] moves: [0-9]+$' "$log" | tail -n 1)"
[[ -n "$moves_line" ]] || fail "no moves count logged in the level"
moves_before="${moves_line##* }"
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

# 5. Close like a window close (SDL turns SIGTERM into a quit) and check what was saved.
kill -TERM "$pid"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the game did not exit within 10 s of being asked to close"
wait "$pid"
rc=$?
pid=""
[[ $rc -eq 0 ]] || fail "the game exited with status $rc"
opened="$(sqlite3 "$work/profile.db" "SELECT value FROM prefs WHERE key = 'OpenLevel'")" ||
    fail "the profile file could not be read"
[[ "$opened" == 1 ]] || fail "the profile's OpenLevel is '$opened', expected 1"
echo "PASS: map -> level 1 -> Play -> one shot; profile keeps OpenLevel 1"
