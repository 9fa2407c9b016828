#!/usr/bin/env bash
# CPU and resident memory of the game window in play on a level (a turning field by default),
# under Xvfb: the level opens, the panels in the way are pressed, then a shot goes off every few
# seconds while the CPU time is counted.
# Usage: bench/window/play_cpu.sh [GAME] [LEVEL] [SECONDS]   (defaults: the release game, 7, 18;
# 4 seconds with BOBBLIMO_BENCH_QUICK=1, the tests' smoke run)
set -uo pipefail
cd "$(dirname "$0")/../.."
source tests/e2e/e2e_lib.sh
game="$(absolute_path "${1:-build/release/app/bobblimo/bobblimo}")"
level="${2:-7}"
seconds="${3:-18}"
[[ -n "${3:-}" || -z "${BOBBLIMO_BENCH_QUICK:-}" ]] || seconds=4
[[ -x "$game" ]] || { echo "no game at $game" >&2; exit 2; }
# Inside a display of our own: the script runs itself again under Xvfb.
if [[ -z "${BOBBLIMO_PLAY_INSIDE:-}" ]]; then
    BOBBLIMO_PLAY_INSIDE=1 exec tools/virtual-display.sh 1200x2000x24 "$0" "$game" "$level" "$seconds"
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-play.XXXXXX")"
trap finish EXIT
start_game "$game" --size 540x960 --level "$level"
# The banner, then the teaching panel (one press per new thing, its button stays put), then play.
point="$(wait_for_point 'ui: ([^ ]*/)?PrePlayBanner/Play' 0 30)" && click "$point"
if point="$(wait_for_point 'ui: ([^ ]*/)?MenuNewThing/Go' 0 5)"; then
    for _ in $(seq 1 8); do
        click "$point"
        wait_for_line '^\[log\] ui: ([^ ]*/)?MenuNewThing/Go gone$' 0 2 && break
    done
fi
wait_for_play 0 30 >/dev/null
read -r ax ay <<<"$aim"
moves_before="$(moves_left)"
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(cpu)
start=$SECONDS
shots=0
while ((SECONDS - start < seconds)); do
    # Aims fan out a little, so the shots land in different places.
    dx=$(((shots % 5 - 2) * 30))
    xdotool mousemove --window "$window" "$((ax + dx))" "$((ay + 40))" mousedown 1 sleep 0.1 \
        mousemove --window "$window" "$((ax + dx))" "$ay" sleep 0.1 mouseup 1
    shots=$((shots + 1))
    sleep 2.8
done
t1=$(cpu)
elapsed=$((SECONDS - start))
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
moves_after="$(moves_left)"
close_game
python3 -c "print(f'level $level in play at 540x960, $shots shots ($((moves_before - moves_after)) fired) in $elapsed s: {($t1 - $t0) * 100 / $ticks / $elapsed:.1f} % of a core, resident {$rss / 1024:.1f} MB, peak {$hwm / 1024:.1f} MB')"
