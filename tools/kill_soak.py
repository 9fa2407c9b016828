#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of play and saving, over and over, and checks after
each kill that the profile still opens, that no committed value was lost, and that the game reads
back what is in the file.

The game runs off-screen with BOBBLIMO_SAVE_SOAK=1: every frame it adds a gem through the profile
(stored and flushed at once) and prints "committed gems=G" when the save held. After each kill:
  - the file passes SQLite's integrity check and nothing was moved aside as corrupt;
  - the stored gems are at least the last committed count (nothing committed was lost);
  - on the next start the game prints "start gems=G" with exactly the stored count.
Half the runs open a level (the game scene plays its opening), half stay on the map.

  tools/kill_soak.py [--game build/release/app/bobblimo/bobblimo] [--runs 1000] [--max-seconds 1800]
                     [--longest-life 3.0] [--seed 1]

Stops by itself after --runs kills or --max-seconds, whichever comes first; prints the figures and
exits 1 on the first broken promise. Not part of ctest (it takes minutes).
"""

import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def stored_gems(db: Path):
    """Opens the profile the way a reader would; the stored gem count, or None before the first
    launch was stored (the next start writes the first-launch balance)."""
    uri = "file:" + str(db) + "?mode=ro"
    with sqlite3.connect(uri, uri=True, timeout=5) as con:
        verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            raise RuntimeError("integrity check: " + verdict)
        launched = con.execute("SELECT value FROM prefs WHERE key = 'Lauched'").fetchone()
        row = con.execute("SELECT value FROM prefs WHERE key = 'Gems'").fetchone()
    if not launched or int(launched[0]) == 0:
        return None
    return int(row[0]) if row else 0


def last_committed(out: Path) -> tuple:
    """(start gems or None, last committed gems or None) from one run's output."""
    start = committed = None
    for line in out.read_text(errors="replace").splitlines():
        if line.startswith("start gems="):
            start = int(line.split()[1].split("=")[1])
        elif line.startswith("committed gems="):
            try:
                committed = int(line.split("=")[1])
            except ValueError:
                pass  # a line cut off by the kill
    return start, committed


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=str(ROOT / "build/default/app/bobblimo/bobblimo"))
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--max-seconds", type=float, default=1800.0)
    ap.add_argument("--longest-life", type=float, default=3.0, help="a run is killed after 0..this many seconds")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()

    rng = random.Random(args.seed)
    work = Path(tempfile.mkdtemp(prefix="bobblimo-kill-"))
    db = work / "profile.db"
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", BOBBLIMO_STORE=str(db),
               BOBBLIMO_SAVE_SOAK="1")
    env.pop("DISPLAY", None)
    began = time.monotonic()
    kills = 0
    committed_total = 0
    lost = 0
    last_known = 0  # the highest count known to be committed so far
    ended_before_kill = 0
    expected_start = None
    while kills < args.runs and time.monotonic() - began < args.max_seconds:
        out = work / "run.out"
        cmd = [args.game, "--fixed-delta"]
        if rng.random() < 0.5:
            cmd += ["--level", str(rng.randint(1, 12))]
        with open(out, "wb") as sink:
            game = subprocess.Popen(cmd, stdout=sink, stderr=subprocess.DEVNULL, env=env)
            try:
                time.sleep(rng.uniform(0.0, args.longest_life))
                if game.poll() is None:
                    game.send_signal(signal.SIGKILL)
                else:
                    ended_before_kill += 1
            finally:
                if game.poll() is None:  # the script itself was interrupted: never leave a game behind
                    game.kill()
                game.wait()
        kills += 1
        start, committed = last_committed(out)
        if start is not None and expected_start is not None and start != expected_start:
            print(f"run {kills}: the game read {start} gems, the file held {expected_start}")
            return 1
        try:
            in_file = stored_gems(db) if db.exists() else None
        except Exception as error:  # noqa: BLE001 - any failure to open is the finding
            print(f"run {kills}: the profile does not open: {error}")
            return 1
        aside = [p.name for p in work.iterdir() if ".corrupt-" in p.name]
        if aside:
            print(f"run {kills}: the profile was moved aside: {aside}")
            return 1
        if committed is not None:
            committed_total += max(0, committed - max(last_known, start or 0))
            last_known = max(last_known, committed)
        if in_file is None:
            if last_known > 0:
                print(f"run {kills}: the first launch is no longer stored, {last_known} gems had been committed")
                return 1
            expected_start = None
            continue
        if in_file < last_known:
            lost += 1
            print(f"run {kills}: {in_file} gems in the file, {last_known} had been committed")
            return 1
        last_known = max(last_known, in_file)
        expected_start = in_file  # the next start must read exactly what the file holds
        if kills % 50 == 0:
            print(f"{kills} kills, {last_known} gems committed, {time.monotonic() - began:.0f} s", flush=True)
    seconds = time.monotonic() - began
    print(f"kills: {kills} in {seconds:.0f} s (runs that ended before their kill: {ended_before_kill})")
    print(f"committed saves seen: {committed_total}; final count in the file: {last_known}; lost: {lost}")
    print(f"work folder: {work}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
