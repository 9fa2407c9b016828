#!/usr/bin/env bash
# Times-real-time of the simulator on every shipped level: a whole level (--until-end) per seed,
# game seconds over wall seconds. Usage: bench/sim_levels.sh [SIM] [SEEDS] [LEVELS_DIR]
# REPEATS=N runs each seed N times and keeps the fastest (default 3, 1 for the smoke run).
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/release/app/sim/bobblimo-sim}"
seeds="${2:-1 2 3}"
levels="${3:-assets/Levels}"
[[ -x "$sim" ]] || { echo "no simulator at $sim (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
exec python3 bench/sim_levels.py "$sim" "$seeds" "$levels"
