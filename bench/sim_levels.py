#!/usr/bin/env python3
"""Times-real-time of the simulator on every level of a folder: a whole level (--until-end) per
seed, game seconds over wall seconds, process start and exit included.

Each run is timed around the process alone (no shell or clock program inside the measured span),
and each seed is run REPEATS times keeping the fastest, so a busy machine shows less in the
figures. The repeats are whole passes over every level and seed, one after another, rather than
a seed's runs back to back: a slow spell of a shared host then spoils one run of many levels
instead of every run of a few. Usage: sim_levels.py SIM SEEDS LEVELS_DIR   (SEEDS: "1 2 3"; REPEATS from the environment,
1 with BOBBLIMO_BENCH_QUICK=1, else 3)."""
import json
import os
import statistics
import subprocess
import sys
import time


def run_once(sim, path, number, seed):
    start = time.perf_counter()
    done = subprocess.run([sim, "--level-file", path, "--number", number, "--until-end", "--json",
                           "--seed", str(seed)], capture_output=True, text=True)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError(f"level {number} seed {seed}: exit status {done.returncode}: "
                           f"{done.stderr.strip()}")
    return wall, json.loads(done.stdout)


def main():
    sim, seeds, folder = sys.argv[1], sys.argv[2].split(), sys.argv[3]
    quick = os.environ.get("BOBBLIMO_BENCH_QUICK") == "1"
    repeats = max(1, int(os.environ.get("REPEATS", "1" if quick else "3")))
    names = sorted((f for f in os.listdir(folder) if f.endswith(".txt") and f[:-4].isdigit()),
                   key=lambda f: int(f[:-4]))
    fastest = {}   # (level file, seed) -> fastest wall time so far
    results = {}   # (level file, seed) -> the run's report
    for _ in range(repeats):
        for name in names:
            for seed in seeds:
                t, result = run_once(sim, os.path.join(folder, name), name[:-4], seed)
                key = (name, seed)
                fastest[key] = min(t, fastest.get(key, t))
                results[key] = result
    print(f"{'level':<6} {'goal':<11} {'game_s':>10} {'wall_s':>9} {'x_real':>9}")
    by_goal = {}
    worst = None
    for name in names:
        number = name[:-4]
        game = sum(results[(name, seed)]["game_seconds"] for seed in seeds)
        wall = sum(fastest[(name, seed)] for seed in seeds)
        goal = results[(name, seeds[-1])]["goal"] if seeds else ""
        x = round(game / wall)
        print(f"{number:<6} {goal:<11} {game:10.1f} {wall:9.3f} {x:>8}x", flush=True)
        by_goal.setdefault(goal, []).append(x)
        if worst is None or x < worst[0]:
            worst = (x, number)
    for goal, xs in sorted(by_goal.items()):
        below = sum(1 for x in xs if x < 1000)
        print(f"{goal}: {min(xs)}-{max(xs)}x, median {round(statistics.median(xs))}x, "
              f"{len(xs)} levels, {below} below 1000x")
    if worst is not None:
        print(f"worst: {worst[0]}x level {worst[1]} (fastest of {repeats} per seed)")


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, ValueError, KeyError) as error:
        print(f"sim_levels: {error}", file=sys.stderr)
        sys.exit(1)
