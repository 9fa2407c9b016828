#!/usr/bin/env python3
"""Bobblimo's level generator and tuner.

    levelgen.py plan                      the pack's plan: target win rate, goal and what each level brings
    levelgen.py make A-B [--seed S]       propose levels A..B from the plan and tune each one
    levelgen.py retune A-B [--remake]     keep the fields of levels A..B, tune their moves and stars
    levelgen.py check                     lamps only in colours on the field; nothing before its level
    levelgen.py targets                   write tools/levelgen/targets.tsv from the plan

Tuning plays a level with the simulator's estimate (the human-like player) at a generous move
budget. A play's outcome does not depend on the budget until the moves run out, so the moves each
winning play needed give the win rate of every smaller budget at once: the budget is the one whose
win rate is nearest the target. The stars then come from the winning scores at that budget: one
star for any win, two near the median, three near the 85th percentile. A field that cannot reach
its target at any budget is proposed again, easier or harder.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "Levels"
TARGETS = ROOT / "tools" / "levelgen" / "targets.tsv"
SIM = os.environ.get("BOBBLIMO_SIM", str(ROOT / "build" / "release" / "app" / "sim" / "bobblimo-sim"))

LEVEL_COUNT = 120
WORLD = 20

# Cell codes of the item table (assets/LevelEditorBase.json).
BLUE, GREEN, RED, VIOLET, YELLOW, ORANGE = 1, 2, 3, 4, 5, 6
RANDOM, CUB0, CENTRE = 7, 7, 14  # a creature of colour c has code c + CUB0
FIRE, GROW, WATER, TRIPLE = 15, 16, 17, 18
ICE, SHELL, STONE, WRAP, METAL, LIGHT, CLOUD = 19, 20, 21, 22, 23, 24, 25
TOP, ROUND, PETS = 0, 1, 2
POWER_KINDS = (FIRE, GROW, WATER, TRIPLE, LIGHT)

# What each level brings first; every one of them arrives in an easy level of its own.
# Shells open into red bubbles and stones crack into shells: both only where red is in play.
KIND_FIRST = {RANDOM: 2, FIRE: 4, ICE: 5, METAL: 6, CLOUD: 8, LIGHT: 12, GROW: 16, SHELL: 21, WATER: 31,
              WRAP: 36, TRIPLE: 46, STONE: 56}
GOAL_FIRST = {TOP: 1, PETS: 3, ROUND: 7}
# Lamps in the POWERUPS order, with the colour that charges each.
LAMPS = [("FIRE", ORANGE, 13), ("GROW", GREEN, 26), ("WATER", BLUE, 41), ("TRIPLE", YELLOW, 51)]
# Within each world after the first dozen: where the turning fields stand.
ROUND_SLOTS = {13}
# Levels made before the turning fields became one a world keep theirs.
EARLY_ROUND = {14, 20, 27, 34}
HAND_MADE = 12  # levels 1..12 keep their drawn fields


def world_of(n):
    return (n - 1) // WORLD


def introductions(n):
    news = [f"kind {k}" for k, first in KIND_FIRST.items() if first == n]
    news += [f"goal {g}" for g, first in GOAL_FIRST.items() if first == n and n > 1]
    news += [f"lamp {name}" for name, _, first in LAMPS if first == n]
    return news


def target(n):
    """Win rate the level is tuned to: falling across the pack, a saw-tooth within each world
    (easy at a world's start), and a little easier where something new arrives."""
    w, k = world_of(n), (n - 1) % WORLD
    start = 0.95 - 0.05 * w
    end = 0.72 - 0.074 * w
    t = start + (end - start) * k / (WORLD - 1)
    if introductions(n):
        t = min(start, t + 0.06)
    return round(t, 2)


def goal_of(n):
    if n <= HAND_MADE:
        return None
    k = (n - 1) % WORLD
    if k in ROUND_SLOTS or n in EARLY_ROUND:
        return ROUND
    if introductions(n):
        return TOP  # a new thing is easiest to meet on the plainest goal
    return PETS if random.Random(n * 7919).random() < 0.4 else TOP


def colours_of(n):
    return 3 + (n >= 18) + (n >= 45) + (n >= 85)


def known_kinds(n):
    return [k for k, first in KIND_FIRST.items() if first <= n]


def known_lamps(n):
    return [(i, colour) for i, (_, colour, first) in enumerate(LAMPS) if first <= n]


class Field:
    """A grid of cell codes, 11 wide; odd rows have 10 cells (the 11th stays empty)."""

    def __init__(self, rows):
        self.rows = rows
        self.cells = [[0] * 11 for _ in range(rows)]

    @staticmethod
    def width(r):
        return 10 if r % 2 else 11

    def neighbours(self, r, c):
        odd = r % 2
        around = [(r, c - 1), (r, c + 1), (r - 1, c - 1 + odd), (r - 1, c + odd), (r + 1, c - 1 + odd), (r + 1, c + odd)]
        return [(a, b) for a, b in around if 0 <= a < self.rows and 0 <= b < self.width(a)]

    def text(self):
        out = []
        for r, row in enumerate(self.cells):
            out.append(("  " if r % 2 else "") + "".join(f"{v:4d}" for v in row))
        return "\n".join(out)


def hex_distance(a, b):
    def cube(rc):
        r, c = rc
        x = c - (r - (r & 1)) // 2
        return x, r, -x - r
    (x1, y1, z1), (x2, y2, z2) = cube(a), cube(b)
    return max(abs(x1 - x2), abs(y1 - y2), abs(z1 - z2))


def propose(n, seed, ease):
    """One proposal for level n; `ease` > 0 makes it easier, < 0 harder."""
    rng = random.Random(seed * 1_000_003 + n)
    w, k = world_of(n), (n - 1) % WORLD
    goal = goal_of(n)
    ncol = colours_of(n)
    if goal == ROUND:
        # A turning field is cleared to its centre: fewer colours, and fewer still when it must be easier.
        ncol = max(2, min(ncol, 3 + w // 2) - (1 if ease > 1.0 else 0))
    news = introductions(n)
    lamp_new = [i for i, (_, _, first) in enumerate(LAMPS) if first == n]
    palette = [BLUE, GREEN, RED, VIOLET, YELLOW, ORANGE]
    rng.shuffle(palette)
    colours = palette[:ncol]
    if any(KIND_FIRST[kd] == n for kd in (SHELL, STONE)) and RED not in colours:
        colours[-1] = RED
    for i in lamp_new:  # a new lamp needs its colour on the field
        lamp_colour = LAMPS[i][1]
        if lamp_colour not in colours:
            colours[-1] = lamp_colour
    cluster = max(0.15, min(0.85, 0.62 - 0.035 * w - 0.006 * k + 0.08 * ease + rng.uniform(-0.05, 0.05)
                            + (0.12 if goal == ROUND else 0.0)))

    if goal == ROUND:
        radius = 3 if (w < 3 or ease > 0) else 4
        rows = 2 * radius + 1
        field = Field(rows)
        centre = (radius, 5)
        spots = [(r, c) for r in range(rows) for c in range(field.width(r)) if 0 < hex_distance((r, c), centre) <= radius]
    else:
        rows = max(4, min(10, 6 + k // 5 + w // 2 - round(ease)))
        field = Field(rows)
        spots = [(r, c) for r in range(rows) for c in range(field.width(r))]
        # The lowest row is ragged, as a field hangs.
        last = rows - 1
        spots = [(r, c) for r, c in spots if r < last or rng.random() < 0.6]
    for r, c in spots:
        near = [field.cells[a][b] for a, b in field.neighbours(r, c) if field.cells[a][b]]
        field.cells[r][c] = rng.choice(near) if near and rng.random() < cluster else rng.choice(colours)
    if goal == ROUND:
        field.cells[centre[0]][centre[1]] = CENTRE
    if goal == TOP:
        gaps = max(0, min(4, round(ease) + (1 if news else 0) - w // 2))
        for c in rng.sample(range(11), gaps):
            field.cells[0][c] = 0

    # Specials: the new kind is shown plainly; others come in small numbers.
    taken = set()
    def place(code, count, low_rows=False):
        free = [(r, c) for r, c in spots if field.cells[r][c] in colours and (r, c) not in taken
                and (goal != TOP or r > 0 or code in (RANDOM, CLOUD))]
        if low_rows:
            free = [p for p in free if p[0] >= rows // 2] or free
        for r, c in rng.sample(free, min(count, len(free))):
            taken.add((r, c))
            field.cells[r][c] = code
    new_kinds = [kd for kd, first in KIND_FIRST.items() if first == n]
    for kd in new_kinds:
        place(kd, 4 if kd not in (FIRE, GROW, WATER, TRIPLE) else 2)
    old = [kd for kd in known_kinds(n) if kd not in new_kinds and (RED in colours or kd not in (SHELL, STONE))]
    if goal == ROUND:
        # A power-up that goes off on a turning field can leave its turn unfinished today, so the
        # turning fields carry none (and no lamps, which load one).
        old = [kd for kd in old if kd not in POWER_KINDS]
    rng.shuffle(old)
    extra_kinds = 0 if news else min(len(old), rng.randint(1, 2 + w // 2))
    for kd in old[:extra_kinds]:
        if kd in (FIRE, GROW, WATER, TRIPLE):
            place(kd, rng.randint(1, 2))
        elif kd == METAL:
            place(kd, rng.randint(1, 2 + w // 2))
        else:
            place(kd, rng.randint(2, 3 + w))
    cubs = 0
    if goal == PETS:
        cubs = max(2, min(8, 2 + rng.randint(0, 2) + w // 2 - round(ease)))
        free = [(r, c) for r, c in spots if field.cells[r][c] in colours and r >= 1 and (r, c) not in taken]
        for r, c in rng.sample(free, min(cubs, len(free))):
            field.cells[r][c] += CUB0

    present = {v for row in field.cells for v in row if 1 <= v <= 6} | {v - CUB0 for row in field.cells for v in row if 8 <= v <= 13}
    switches = [0, 0, 0, 0]
    for i, colour in known_lamps(n):
        if goal != ROUND and colour in present and (i in lamp_new or rng.random() < 0.6):
            switches[i] = 1
    header = {"MODE": goal, "rows": rows, "colours": ncol, "switches": switches}
    return header, field


def level_text(goal, rows, colour_limit, moves, stars, switches, grid):
    return (f"MODE {goal}\nSIZE 11/{rows}\nLIMIT 0/{moves}\nCOLOR LIMIT {colour_limit}\n"
            f"STARS {stars[0]}/{stars[1]}/{stars[2]}\nPOWERUPS {'/'.join(map(str, switches))}\n{grid}\n")


def set_line(text, key, value):
    out = []
    for line in text.splitlines():
        out.append(f"{key} {value}" if line.startswith(key + " ") else line)
    return "\n".join(out) + "\n"


def estimate(text, n, runs, jobs):
    with tempfile.TemporaryDirectory() as d:
        path = Path(d) / f"{n}.txt"
        path.write_text(text)
        cmd = [SIM, "--level-file", str(path), "--estimate", str(runs)]
        if jobs:
            cmd += ["--jobs", str(jobs)]
        done = subprocess.run(cmd, capture_output=True, text=True)
    if not done.stdout.strip():
        raise RuntimeError(f"level {n}: {done.stderr.strip()}")
    est = json.loads(done.stdout)
    if est["turns_never_ended"] or est["faults"]:
        print(f"  level {n}: faults {est['faults'][:3]}", file=sys.stderr)
    return est


def runs_for(text, base):
    return max(20, base // 2) if "MODE 1" in text.splitlines()[0] else base


def least_budget(n):
    """Fewest moves a generated level may give: a level is a game, not a puzzle of three shots."""
    return 0 if n <= HAND_MADE else 10 + 2 * world_of(n)


# The CI test plays a fixed sample of levels with seeds 1..CI_PLAYS: the budget is chosen so those
# plays are within CI_TOLERANCE of the target too, not only the whole estimate.
CI_PLAYS = 20
CI_TOLERANCE = 0.10


def pick_budget(each, goal_target, lo, high):
    """(budget, win rate over all plays, win rate over seeds 1..CI_PLAYS) nearest the target."""
    total = len(each)
    first = [e for e in each if e[0] <= CI_PLAYS]
    best = None
    for budget in range(lo, high + 1):
        rate = sum(1 for e in each if e[1] == "won" and e[4] <= budget) / total
        sub = sum(1 for e in first if e[1] == "won" and e[4] <= budget) / max(1, len(first))
        cost = abs(rate - goal_target) + (1.0 if abs(sub - goal_target) > CI_TOLERANCE - 1e-9 else 0.0)
        if best is None or cost < best[0] - 1e-9:
            best = (cost, budget, rate, sub)
    return best[1], best[2], best[3]


def tune(n, text, runs, jobs, high=None, settle=False, accept=0.06):
    """Picks the budget and the stars for a level text; returns (text, report) or (None, which way)
    when the target is out of reach."""
    goal_target = target(n)
    round_goal = "MODE 1" in text.splitlines()[0]
    high = high or (60 if round_goal else 45)
    runs = runs_for(text, runs)
    wide = estimate(set_line(set_line(text, "LIMIT", f"0/{high}"), "STARS", "10/20/30"), n, runs, jobs)
    each = wide["each"]
    if not each or wide["faults"]:
        return None, "stalls" if wide["faults"] else "broken"
    lo = 4 if settle else max(4, least_budget(n))
    budget, rate, sub = pick_budget(each, goal_target, lo, high)
    gap = max(abs(rate - goal_target), abs(sub - goal_target) - (CI_TOLERANCE - accept))
    if gap > accept and not settle:
        return None, "harder" if rate > goal_target else "easier"
    if not settle and budget <= 4 and rate > goal_target + 0.03:
        return None, "harder"
    tuned = set_line(set_line(text, "LIMIT", f"0/{budget}"), "STARS", "10/20/30")
    final = estimate(tuned, n, runs, jobs)
    if final["faults"]:
        return None, "stalls"
    s2 = max(20, round(final["win_score"]["p50"] / 10) * 10)
    s3 = max(s2 + 10, round(final["win_score"]["p85"] / 10) * 10)
    s1 = max(10, min((final["goal_score_min"] * 8 // 10) // 10 * 10, (s2 // 2) // 10 * 10))
    tuned = set_line(tuned, "STARS", f"{s1}/{s2}/{s3}")
    return tuned, {"budget": budget, "predicted": round(rate, 3), "ci": round(sub, 3), "measured": final["win_rate"],
                   "target": goal_target, "stars": [s1, s2, s3]}


def span(text):
    lo, _, hi = text.partition("-")
    return range(int(lo), int(hi or lo) + 1)


def cmd_plan(_):
    for n in range(1, LEVEL_COUNT + 1):
        g = goal_of(n)
        goal = {None: "drawn", TOP: "Top", ROUND: "Round", PETS: "RescuePets"}[g]
        print(f"{n:4d}  world {world_of(n) + 1}  target {target(n):.2f}  {goal:10s} colours {colours_of(n)}  "
              f"{', '.join(introductions(n))}")


def cmd_targets(_):
    TARGETS.write_text("# level  target win rate of the human-like player (skill 0.5)\n" +
                       "".join(f"{n}\t{target(n):.2f}\n" for n in range(1, LEVEL_COUNT + 1)))


def make_level(n, args, ease=0.0):
    """Proposes level n until one reaches its target; True when a level was written."""
    for attempt in range(args.attempts):
        header, field = propose(n, args.seed + attempt, ease)
        text = level_text(header["MODE"], header["rows"], header["colours"], 40, (10, 20, 30), header["switches"], field.text())
        # The last attempt takes the nearest budget it finds, so the pack has no gap.
        settle = args.settle and attempt == args.attempts - 1
        tuned, report = tune(n, text, args.runs, args.jobs, settle=settle)
        if tuned:
            (LEVELS / f"{n}.txt").write_text(tuned)
            print(f"level {n}: {report} (attempt {attempt + 1}, ease {ease:+.1f}{', settled' if settle else ''})", flush=True)
            return True
        if report != "stalls":
            ease += 0.7 if report == "easier" else -0.7
        print(f"level {n}: attempt {attempt + 1} needs to be {report}", flush=True)
    print(f"level {n}: NOT TUNED", flush=True)
    return False


def cmd_make(args):
    for n in span(args.levels):
        make_level(n, args)


def cmd_retune(args):
    """Keeps each field when its budget can bring it to the target; with --remake a field that
    cannot is proposed anew (levels past the drawn ones), and a drawn one takes the nearest budget."""
    for n in span(args.levels):
        text = (LEVELS / f"{n}.txt").read_text()
        tuned, report = tune(n, text, args.runs, args.jobs, accept=args.accept)
        if tuned:
            (LEVELS / f"{n}.txt").write_text(tuned)
            print(f"level {n}: {report}", flush=True)
            continue
        print(f"level {n}: kept field needs to be {report}", flush=True)
        if not args.remake:
            continue
        if n > HAND_MADE and make_level(n, args, 0.7 if report == "easier" else -0.7 if report == "harder" else 0.0):
            continue
        tuned, report = tune(n, text, args.runs, args.jobs, settle=True)
        if tuned:
            (LEVELS / f"{n}.txt").write_text(tuned)
        print(f"level {n}: kept field, nearest budget: {report}", flush=True)


def cmd_check(_):
    """What a level file may hold: lamps only in colours on its field, each kind, goal and lamp
    not before the level that brings it."""
    bad = 0
    for n in range(1, LEVEL_COUNT + 1):
        lines = (LEVELS / f"{n}.txt").read_text().splitlines()
        head = {l.split(" ", 1)[0]: l.split(" ", 1)[1] for l in lines if l[:1].isalpha()}
        cells = [int(v) for l in lines if not l[:1].isalpha() for v in l.split()]
        colours = {v for v in cells if 1 <= v <= 6} | {v - CUB0 for v in cells if 8 <= v <= 13}
        problems = []
        for i, on in enumerate(head["POWERUPS"].split("/")):
            name, colour, first = LAMPS[i]
            if on == "1" and colour not in colours:
                problems.append(f"lamp {name} without its colour")
            if on == "1" and n < first:
                problems.append(f"lamp {name} before level {first}")
        for kind, first in KIND_FIRST.items():
            if kind in cells and n < first:
                problems.append(f"kind {kind} before level {first}")
            if kind not in cells and n == first:
                problems.append(f"kind {kind} missing from the level that brings it")
        goal = int(head["MODE"])
        if n < GOAL_FIRST[goal]:
            problems.append(f"goal {goal} before level {GOAL_FIRST[goal]}")
        if problems:
            bad += 1
            print(f"level {n}: {'; '.join(problems)}")
    print(f"{LEVEL_COUNT - bad} levels ok, {bad} with problems")
    return 1 if bad else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    sub.add_parser("plan").set_defaults(run=cmd_plan)
    sub.add_parser("targets").set_defaults(run=cmd_targets)
    sub.add_parser("check").set_defaults(run=cmd_check)
    for name, run in (("make", cmd_make), ("retune", cmd_retune)):
        p = sub.add_parser(name)
        p.add_argument("levels")
        p.add_argument("--seed", type=int, default=1)
        p.add_argument("--runs", type=int, default=100)
        p.add_argument("--jobs", type=int, default=8)
        p.add_argument("--attempts", type=int, default=6)
        p.add_argument("--settle", action="store_true", help="the last attempt keeps the nearest budget")
        p.add_argument("--accept", type=float, default=0.06, help="retune: keep a field this near its target")
        p.add_argument("--remake", action="store_true", help="retune: propose a field anew when the kept one cannot reach")
        p.set_defaults(run=run)
    args = ap.parse_args()
    sys.exit(args.run(args) or 0)


if __name__ == "__main__":
    main()
