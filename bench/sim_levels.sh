#!/usr/bin/env bash
# Times-real-time of the simulator on every shipped level: a whole level (--until-end) per seed,
# game seconds over wall seconds. Usage: bench/sim_levels.sh [SIM] [SEEDS] [LEVELS_DIR]
# REPEATS=N runs each seed N times and keeps the fastest (default 3, 1 for the smoke run).
# The default simulator is the static one that tools/sim-static.sh builds: a run is a few
# milliseconds, so how the program is linked shows in the figure.
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/sim-static/app/sim/bobblimo-sim}"
seeds="${2:-1 2 3}"
levels="${3:-assets/Levels}"
[[ -x "$sim" ]] || { echo "no simulator at $sim (tools/sim-static.sh builds it)" >&2; exit 2; }
exec python3 bench/sim_levels.py "$sim" "$seeds" "$levels"
