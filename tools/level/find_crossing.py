#!/usr/bin/env python3
"""Finds an orv-sim input script that takes the small player through Level 1
from the start to the end walls behind the castle without losing a life, and
writes it (tests/gameplay/level1_crossing.txt is played by a test).

The script starts a new game and holds Right; only the jumps are searched. The
real game runs it (orv-sim, on a copy of the data folder), so enemies, bumps
and stomps are what play does. Greedy, one obstacle at a time: run the jumps
found so far, find the pass where the player dies or stops getting further,
then try one more jump (start pass in the 60 passes before it, held 5, 12 or
22 passes) and keep the one that survives and gets furthest. Each try is a
whole run from the start, so a search of the level takes about an hour.

Usage: find_crossing.py --sim build/orv-sim [--data data] [--out FILE] [--resume JUMPS.json]
The jumps found so far are kept in FILE.jumps.json after each obstacle."""

import argparse
import json
import os
import shutil
import subprocess
import tempfile

import orvdata as od

RETURN, RIGHT, SPACE = 13, 39, 32
HOLDS = (5, 12, 22)        # passes SPACE is held: a hop, a middle and a full jump
LOOK_BACK = 60             # passes before the failure where a new jump may start
STALL = 40                 # passes without getting further that count as stopped
LIVES = 3


def script(jumps):
    ev = [(0, "key down %d" % RETURN), (2, "key up %d" % RETURN), (5, "key down %d" % RIGHT)]
    for start, hold in jumps:
        ev += [(start, "key down %d" % SPACE), (start + hold, "key up %d" % SPACE)]
    ev.sort(key=lambda e: (e[0], "up" not in e[1]))   # a key let go before one pressed in the same pass
    return "".join("%d %s\n" % e for e in ev)


def goal_x(data):
    """Where the player stands when it walks into the end walls behind the castle."""
    with open(os.path.join(data, "Levels", "Level1.zlv"), "rb") as f:
        objs = od.unpack_objects(f.read())
    castle = next(o for o in objs if o["name"] == "Castle")
    wall = min(o["x1"] for o in objs if o["name"] == "Column" and o["x1"] > castle["x1"])
    return wall - 35 - 8


class Sim:
    def __init__(self, sim, data, work):
        self.sim, self.data, self.work = sim, os.path.join(work, "data"), work
        shutil.copytree(data, self.data, symlinks=True)
        self.goal = goal_x(self.data)

    def run(self, jumps, passes):
        """(the pass where the player died or stopped, or None; the furthest x)."""
        path = os.path.join(self.work, "try.txt")
        with open(path, "w") as f:
            f.write(script(jumps))
        out = subprocess.run([self.sim, "--data", self.data, "--passes", str(passes), "--input", path,
                              "--trace", "/dev/stdout"], capture_output=True, text=True, check=True).stdout
        best, best_at, death, stopped = -1.0, 0, None, None
        for line in out.splitlines():
            t = json.loads(line)
            if t["lives"] < LIVES or t["mode"] == 5:
                death = t["pass"]
                break
            x = t["player"]["x"]
            if x > best + 0.5:
                best, best_at = x, t["pass"]
            elif stopped is None and t["pass"] - best_at > STALL and x < self.goal:
                stopped = best_at
        if death is not None:   # killed while stuck: the way was lost where it stopped
            return (best_at if death - best_at > STALL // 2 else death), best
        return stopped, best


def search(sim, jumps, keep):
    while True:
        fail, furthest = sim.run(jumps, 4000)
        print("%d jumps: %s at pass %s, x %.0f" % (len(jumps), "through" if fail is None else "fails", fail,
                                                   furthest), flush=True)
        if fail is None:
            return jumps
        best = None
        for start in range(max(6, fail - LOOK_BACK), fail, 3):
            if any(abs(start - s) < 6 or abs(start - (s + h)) < 3 for s, h in jumps):
                continue
            for hold in HOLDS:
                cand = sorted(jumps + [(start, hold)])
                f, x = sim.run(cand, fail + 140)
                if best is None or (f is None, x) > best[0]:
                    best = ((f is None, x), cand)
        if best is None or best[0][1] <= furthest + 1:
            raise SystemExit("no jump gets past pass %d (x %.0f)" % (fail, furthest))
        jumps = best[1]
        with open(keep, "w") as f:
            json.dump(jumps, f)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", required=True)
    ap.add_argument("--data", default=os.path.join(root, "data"))
    ap.add_argument("--out", default=os.path.join(root, "tests", "gameplay", "level1_crossing.txt"))
    ap.add_argument("--resume", help="a JSON list of [start pass, passes held] jumps to start from")
    args = ap.parse_args()
    jumps = [tuple(j) for j in json.load(open(args.resume))] if args.resume else []
    with tempfile.TemporaryDirectory(prefix="orv-crossing-") as work:
        jumps = search(Sim(os.path.abspath(args.sim), args.data, work), jumps, args.out + ".jumps.json")
    with open(args.out, "w") as f:
        f.write("# Level 1 crossed by the small player without losing a life: New Game, Right held\n"
                "# from pass 5, SPACE for the jumps. Written by tools/level/find_crossing.py; run it\n"
                "# again when Level 1 changes.\n" + script(jumps))
    if os.path.exists(args.out + ".jumps.json"):
        os.remove(args.out + ".jumps.json")
    print("wrote", args.out)


if __name__ == "__main__":
    main()
