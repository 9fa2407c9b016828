#!/usr/bin/env bash
# CPU and resident memory of the game window sitting idle on the map, under Xvfb.
# Usage: bench/window/idle_cpu.sh [GAME] [WxH ...]   (default sizes 540x960 and 1080x1920)
# BOBBLIMO_BENCH_QUICK=1: one short look at 540x960 (the tests' smoke run).
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/app/bobblimo/bobblimo}"
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(540x960 1080x1920)
settle=4
span=10
if [[ -n "${BOBBLIMO_BENCH_QUICK:-}" ]]; then
    sizes=("${sizes[0]}")
    settle=2
    span=1
fi
[[ -x "$game" ]] || { echo "no game at $game" >&2; exit 2; }
measure() {
    local size="$1" dir pid t0 t1 rss ticks
    dir="$(mktemp -d)"
    BOBBLIMO_STORE="$dir/profile.db" "$game" --size "$size" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$span"
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$dir"
    ticks=$(getconf CLK_TCK)
    python3 -c "print(f'$size idle on the map: {($t1 - $t0) * 100 / $ticks / $span:.1f} % of a core, resident {$rss / 1024:.1f} MB')"
}
# Inside a display of our own: the script runs itself again under Xvfb.
if [[ -z "${BOBBLIMO_IDLE_INSIDE:-}" ]]; then
    BOBBLIMO_IDLE_INSIDE=1 exec tools/virtual-display.sh 1200x2000x24 "$0" "$game" "${sizes[@]}"
fi
for s in "${sizes[@]}"; do measure "$s"; done
