#!/usr/bin/env bash
# Resident memory of the game window under Xvfb: steady (after a few seconds) and the peak of the
# process (VmHWM), on the map and in play on a level, in a start that finds the pictures and
# sounds kept (as every start after the first does), and on the map in a first start.
# Usage: bench/window/memory.sh [GAME] [LEVEL ...]   (default levels: 7, a turning field, and 12)
# BOBBLIMO_BENCH_QUICK=1: a shorter wait and the first level only (the tests' smoke run).
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/app/bobblimo/bobblimo}"
shift || true
levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || levels=(7 12)
settle=6
if [[ -n "${BOBBLIMO_BENCH_QUICK:-}" ]]; then
    levels=("${levels[0]}")
    settle=3
fi
[[ -x "$game" ]] || { echo "no game at $game" >&2; exit 2; }
measure() {  # label, "first" or "later" start, then the game's arguments
    local label="$1" start="$2" dir pid rss hwm
    shift 2
    dir="$(mktemp -d)"
    # A later start finds the pictures and sounds kept by the one before.
    [[ "$start" == first ]] || BOBBLIMO_STORE="$dir/profile.db" "$game" --frames 1 >/dev/null 2>&1
    BOBBLIMO_STORE="$dir/profile.db" "$game" --size 540x960 "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$dir"
    python3 -c "print(f'$label: resident {$rss / 1024:.1f} MB steady, peak {$hwm / 1024:.1f} MB')"
}
# Inside a display of our own: the script runs itself again under Xvfb.
if [[ -z "${BOBBLIMO_MEMORY_INSIDE:-}" ]]; then
    BOBBLIMO_MEMORY_INSIDE=1 exec tools/virtual-display.sh 1200x2000x24 "$0" "$game" "${levels[@]}"
fi
measure "map, first start" first
measure "map" later
for level in "${levels[@]}"; do measure "level $level in play" later --level "$level"; done
