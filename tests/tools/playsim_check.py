#!/usr/bin/env python3
"""The level tools' model of the player's motion (tools/level/playsim.py)
against the game itself: a small level of ground, walls, a ledge, bricks
overhead and a low ceiling is played by orv-sim with seeded random keys, and
the model, given the same keys pass by pass, must put the player at the same
place with the same speed after every game step.

    playsim_check.py --sim build/orv-sim
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "level"))

import orvdata  # noqa: E402
import playsim  # noqa: E402

PASSES = 1500
RETURN, SPACE, LEFT, RIGHT, TAB = 13, 32, 37, 39, 9
GROUND_Y = 410


def level():
    """PlayerStart first (the player's own object), then what it collides with."""
    objects = [("PlayerStart", 0, 340, 35, 70, 0, 3)]
    for i in range(160):  # ground, 5600 px
        objects.append(("Ground", 35 * i, GROUND_Y, 35, 35, 1, 2))
    objects += [
        ("Block", 420, 375, 35, 35, 4, 2),      # a step up
        ("Block", 700, 340, 35, 70, 4, 2),      # a wall, two blocks high
        ("Brick", 210, 270, 35, 35, 2, 2),      # bricks to bump from below
        ("Brick", 245, 270, 35, 35, 2, 2),
        ("Block", 980, 305, 140, 35, 4, 2),     # a ledge to jump onto
        ("Block", 1260, 300, 210, 35, 4, 2),    # a low ceiling to run under
        ("Column", 1750, 130, 35, 280, 4, 2),   # a wall too high to jump
        ("Cloud", 300, 60, 105, 70, 0, 1),      # never collides
    ]
    out = []
    for index, (name, x, y, w, h, collider, draw) in enumerate(objects):
        out.append(dict(index=index, name=name, x1=float(x), y1=float(y), x2=float(x + w), y2=float(y + h),
                        collider=collider, draw=draw, special=0))
    return out


def keys_script(seed):
    """Held keys of every pass from pass 2 on (Return at pass 0 starts the game)."""
    state = seed
    held = []
    keys = set()
    for p in range(PASSES):
        if p >= 2 and p % 12 == 0:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            r = state >> 8
            keys = set()
            if r % 10 < 6:
                keys.add(RIGHT)
            elif r % 10 < 8:
                keys.add(LEFT)
            if (r >> 4) % 3 == 0:
                keys.add(TAB)
            if (r >> 6) % 2 == 0:
                keys.add(SPACE)
        held.append(set(keys) if p >= 2 else set())
    return held


def write_data(folder, objects):
    levels = os.path.join(folder, "Levels")
    os.makedirs(levels)
    with open(os.path.join(levels, "Levels.Cfg"), "wb") as f:
        f.write(orvdata.levels_cfg([("Test.zlv", 0, "None.mp3", 300)]))
    with open(os.path.join(levels, "Patterns.dat"), "wb") as f:
        f.write(b"".join(orvdata.pack_pattern(p[0], p[1], p[2], p[3]) for p in orvdata.PATTERNS))
    with open(os.path.join(levels, "Test.zlv"), "wb") as f:
        f.write(b"".join(orvdata.pack_object(o) for o in objects))


def script_text(held):
    lines = ["0 key down %d" % RETURN, "1 key up %d" % RETURN]
    before = set()
    for p, keys in enumerate(held):
        for k in sorted(before - keys):
            lines.append("%d key up %d" % (p, k))
        for k in sorted(keys - before):
            lines.append("%d key down %d" % (p, k))
        before = keys
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--seed", type=int, default=4242)
    args = parser.parse_args()
    objects = level()
    held = keys_script(args.seed)
    with tempfile.TemporaryDirectory(prefix="orv-playsim-") as work:
        data = os.path.join(work, "data")
        write_data(data, objects)
        script = os.path.join(work, "keys.txt")
        with open(script, "w") as f:
            f.write(script_text(held))
        trace = os.path.join(work, "trace.jsonl")
        done = subprocess.run([args.sim, "--data", data, "--passes", str(PASSES), "--input", script,
                               "--trace", trace], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("orv-sim failed: " + done.stderr)
        with open(trace) as f:
            passes = [json.loads(line) for line in f]

    world = playsim.World(objects)
    p = None
    steps = 0
    for n, line in enumerate(passes):
        if line["mode"] != 1:
            if p is not None:
                sys.exit("pass %d: play ended (mode %d); the level is meant to be survived" % (n, line["mode"]))
            continue
        keys = held[n]
        if p is None:
            p = playsim.Player(0, 0, 35)  # a level start drops the player in at the top
        else:
            playsim.keys(p, RIGHT in keys, LEFT in keys, TAB in keys, SPACE in keys)
        if not line["step"]:
            continue
        playsim.step(world, p, set())
        steps += 1
        got = dict(x=p.x, y=p.y, dx=p.dx, dy=p.dy, onGround=p.on_ground, levelXPos=p.view_x)
        game = line["player"]
        want = dict(x=game["x"], y=game["y"], dx=game["dx"], dy=game["dy"], onGround=game["onGround"],
                    levelXPos=line["levelXPos"])
        for field in want:
            if got[field] != want[field]:
                sys.exit("pass %d (game step %d): %s is %r in orv-sim but %r in playsim.py\n  orv-sim: %s\n"
                         "  playsim: %s" % (n, steps, field, want[field], got[field], want, got))
    if steps < PASSES // 2:
        sys.exit("only %d game steps were compared" % steps)
    print("playsim.py moves the player as orv-sim does, %d game steps" % steps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
