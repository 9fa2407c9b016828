#!/usr/bin/env bash
# Times-real-time of the simulator on every shipped level: a whole level (--until-end) per seed,
# game seconds over wall seconds. Usage: bench/sim_levels.sh [SIM] [SEEDS] [LEVELS_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/release/app/sim/bobblimo-sim}"
seeds="${2:-1 2 3}"
levels="${3:-assets/Levels}"
[[ -x "$sim" ]] || { echo "no simulator at $sim (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
printf '%-6s %-11s %10s %9s %9s\n' level goal game_s wall_s x_real
worst=""
for file in $(ls "$levels" | grep -E '^[0-9]+\.txt$' | sort -n); do
    n="${file%.txt}"
    game=0
    wall=0
    goal=""
    for s in $seeds; do
        start=$(date +%s.%N)
        out="$("$sim" --level-file "$levels/$file" --number "$n" --until-end --json --seed "$s" 2>/dev/null)"
        end=$(date +%s.%N)
        game=$(python3 -c "import json,sys; print($game + json.loads(sys.argv[1])['game_seconds'])" "$out")
        goal=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['goal'])" "$out")
        wall=$(python3 -c "print($wall + $end - $start)")
    done
    x=$(python3 -c "print(round($game / $wall))")
    printf '%-6s %-11s %10.1f %9.3f %8sx\n' "$n" "$goal" "$game" "$wall" "$x"
    if [[ -z "$worst" ]] || (( x < ${worst%% *} )); then worst="$x level $n"; fi
done
echo "worst: ${worst}x"
