# shellcheck shell=bash disable=SC2034,SC2154  # globals shared with the scripts that source this
# Shared by the window scripts (sourced, not run): start the game inside the current X display with
# the position log on, wait for what it logs, click with real X mouse events, close it.
# The caller sets `work` (a folder of its own) before start_game.

log=""
pid=""
window=""
keep_work=0
shots=""  # where shot puts its pictures; none are taken while it is empty

# $1 as an absolute path (the scripts change folder before they start the game).
absolute_path() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }

# Makes the folder $1 (when given) and prints its absolute path.
make_folder() {
    [[ -n "$1" ]] || return 0
    mkdir -p "$1" && (cd "$1" && pwd)
}

fail() {
    echo "FAIL: $*"
    exit 1
}

# The newest "<key> at X,Y" line for a key matching the extended regex $1, as "X Y", once the
# log holds one after line $2; waits up to $3 seconds.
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

# F12, then the picture the game wrote into its folder ($work) moved to $shots/$1.png; nothing
# while $shots is empty. Returns 1 (and says so) when no picture comes within 5 s.
shot() {
    local name="$1" file
    [[ -n "$shots" ]] || return 0
    rm -f "$work"/bobblimo-*.png
    xdotool key --window "$window" F12
    for _ in $(seq 1 25); do
        for file in "$work"/bobblimo-*.png; do
            if [[ -e "$file" ]]; then
                sleep 0.2  # let the game finish writing it
                mv "$file" "$shots/$name.png"
                echo "wrote $shots/$name.png"
                return 0
            fi
        done
        sleep 0.2
    done
    echo "no picture for $name"
    return 1
}

# How many lines the log has now: pass it to the waits to see only what comes after.
lines() { wc -l <"$log"; }

# A press and release at "X Y" (window points).
click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove --window "$window" "$x" "$y" sleep 0.15 mousedown 1 sleep 0.2 mouseup 1
}

# The moves left the log reported last.
moves_left() {
    local line
    line="$(grep -E '^\[log\] moves: [0-9]+$' "$log" | tail -n 1)"
    echo "${line##* }"
}

# Waits for a point to aim at after log line $1 (pressing the Play or Go of a banner or tutorial
# in the way), then sets the global `aim` to it ("X Y"); fails after $2 seconds.
wait_for_play() {
    local mark="$1" seconds="$2" banner xy
    aim=""
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        if aim="$(wait_for_point 'field: aim' "$mark" 1)"; then return 0; fi
        aim=""
        banner="$(tail -n +"$((mark + 1))" "$log" | grep -E '^\[log\] ui: [^ ]*(Banner|Tutorial|NewThing)[^ ]*/(Play|Go) at ' | tail -n 1)"
        if [[ -n "$banner" ]]; then
            echo "panel in the way: ${banner#\[log\] }"
            mark=$(lines)
            xy="${banner##* at }"
            click "${xy/,/ }"
        fi
    done
    fail "the level never came to play (no aiming point logged)"
}

# Whether the display still answers a client, for the failure messages.
display_state() {
    if xdpyinfo >/dev/null 2>&1; then echo "display $DISPLAY answers"; else echo "display $DISPLAY does not answer"; fi
}

# Starts "$@" (the game and its arguments) with a fresh profile in $work and waits for its window.
# Now and then the X search never sees a new game's window although the game runs (seen after a
# game of the same display closed); then that game is stopped and started once more.
start_game() {
    local here attempt
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    mkdir -p "$work"
    log="$work/bobblimo.log"
    for attempt in 1 2; do
        : >"$log"
        # The software renderer, as on a machine without a GPU (and without the GL driver's own leaks
        # under the sanitizers); a sanitizer build also gets the system libraries' leaks suppressed.
        BOBBLIMO_STORE="$work/profile.db" BOBBLIMO_UI_LOG=1 SDL_AUDIODRIVER=dummy \
            SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}" \
            LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp" \
            "$@" 2>"$work/stderr.txt" &
        pid=$!
        for _ in $(seq 1 100); do
            window="$(xdotool search --name '^Bobblimo$' 2>/dev/null | head -n 1)"
            [[ -n "$window" ]] && return 0
            kill -0 "$pid" 2>/dev/null || fail "the game exited before its window opened ($(display_state))"
            sleep 0.2
        done
        echo "no window seen on start $attempt"
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=""
    done
    fail "no window named Bobblimo"
}

# Asks the game to close as a window close does (SDL turns SIGTERM into a quit); fails unless it
# exits with status 0 within 10 s.
close_game() {
    local rc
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
}

# The EXIT trap: stops a game still running; shows the log on failure, else drops an own $work.
finish() {
    local rc=$?
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        sleep 1
        kill -KILL "$pid" 2>/dev/null
    fi
    if [[ $rc -ne 0 && -n "$log" ]]; then
        echo "--- last lines of the game's log ($log) ---"
        tail -n 40 "$log"
    elif [[ $rc -eq 0 && $keep_work -eq 0 ]]; then
        rm -rf "$work"
    fi
    exit $rc
}

# Re-runs the calling script inside a new virtual display unless it already is in one of ours.
# Exits 77 (skipped) without Xvfb or xdotool.
enter_display() {
    local script="$1"
    shift
    [[ "${BOBBLIMO_E2E_INSIDE:-}" == 1 ]] && return 0
    if ! command -v xdotool >/dev/null 2>&1; then
        echo "SKIP: xdotool is not installed (apt-get install xdotool)"
        exit 77
    fi
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    BOBBLIMO_E2E_INSIDE=1 exec "$here/../../tools/virtual-display.sh" 720x1280x24 "$script" "$@"
}
