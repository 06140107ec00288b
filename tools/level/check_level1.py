#!/usr/bin/env python3
"""Reads the level data written by make_level1.py back from disk and checks
it: record layout, catalogue, object order, the text forms, the level's
content (width, pits, boxes, enemies, decorations) and, with playsim, that a
small player can get from the start to the castle yard, bump every item box
and never get stuck. Prints a summary; exits 1 on the first failed rule.

Usage: check_level1.py [DATA_DIR] [--quick]   (--quick skips the play search)"""

import os
import re
import sys

import orvdata as od
import playsim

TILE = 35
GROUND_TOP = 410
VIEW_W = 640
MIN_WIDTH = 6300
MIN_PITS = 4
MAX_RUNNING_PIT = 3        # tiles a running jump clears with ease
MIN_BOXES = 12
MIN_POWER_UPS = 3
MIN_ENEMIES = 10
MAX_JUMP = 153             # px a full jump rises
REACH = (105, 140)         # px from a surface top to a box bottom, bumpable from below

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)
    return ok


def solid(o):
    return 1 <= o["collider"] <= 4


def xs_overlap(a, b):
    return a["x1"] < b["x2"] and b["x1"] < a["x2"]


def covered(x1, x2, pieces):
    """True when the intervals in `pieces` cover [x1, x2] without a gap."""
    at = x1
    for a, b in sorted(pieces):
        if a > at:
            break
        at = max(at, b)
    return at >= x2


# ---------------------------------------------------------------- files

def check_patterns(data, text):
    check(len(data) == 32 * len(od.PATTERNS), "Patterns.dat holds %d records" % len(od.PATTERNS))
    pats = od.unpack_patterns(data)
    check([p["id"] for p in pats] == sorted(p["id"] for p in pats), "pattern IDs ascending")
    for rec, (pid, name, collider, draw, _, _) in zip(pats, od.PATTERNS):
        check(rec == dict(id=pid, name=name, collider=collider, draw=draw, special=0),
              "pattern %d is %s/%d/%d/0" % (pid, name, collider, draw))
    for off in range(0, len(data), 32):
        rec = data[off:off + 32]
        check(rec[3 + rec[2]:20] == bytes(17 - rec[2]), "pattern record %d: name tail and pad zero" % (off // 32))
    check(parse_text(text, "patterns", "pattern") == pats, "Patterns.txt matches Patterns.dat")
    return pats


def check_records(data):
    check(len(data) % 72 == 0, "Level1.zlv is a whole number of 72-byte records")
    objs = od.unpack_objects(data)
    for i in range(len(objs)):
        rec = data[72 * i:72 * i + 72]
        n = rec[4]
        check(rec[5 + n:24] == bytes(19 - n) and rec[68:72] == bytes(4),
              "object %d: name tail and padding zero" % i)
    return objs


TOKEN = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\S+)')


def _value(v):
    if v.startswith('"'):
        body = v[1:-1]
        return re.sub(r"\\(x[0-9A-Fa-f]{2}|.)",
                      lambda m: chr(int(m.group(1)[1:], 16)) if len(m.group(1)) == 3 else m.group(1), body)
    return float(v) if re.search(r"[.eE]|inf|nan", v) else int(v)


def parse_text(text, kind, word):
    """Records of an orv-level text file, as dicts with the binary's keys."""
    lines = [l for l in text.splitlines() if l.strip() and not l.lstrip().startswith("#")]
    check(lines and lines[0].strip() == kind, "text file starts with '%s'" % kind)
    out = []
    for line in lines[1:]:
        check(line.split()[0] == word, "text line is a '%s' line: %s" % (word, line))
        rec = {k: _value(v) for k, v in TOKEN.findall(line)}
        for k in ("x1", "y1", "x2", "y2"):
            if k in rec:
                rec[k] = float(rec[k])
        out.append(rec)
    return out


def check_text_format(text):
    keys = ["index", "name", "x1", "y1", "x2", "y2", "collider", "draw", "special"]
    for line in text.splitlines():
        if line.startswith("obj "):
            got = [k for k, _ in TOKEN.findall(line)]
            if not check(got == keys, "obj line has the nine keys in order: " + line):
                return
            if not check(".0 " not in line + " ", "whole doubles written without '.0': " + line):
                return


# ---------------------------------------------------------------- level rules

def ground_columns(objs):
    """Per column: grass-topped Ground with Earth under it."""
    tiles = {(o["name"], o["x1"], o["y1"]) for o in objs if o["name"] in ("Ground", "Earth")}
    cols = int(max(o["x2"] for o in objs) // TILE)
    return [("Ground", c * TILE, GROUND_TOP) in tiles and ("Earth", c * TILE, GROUND_TOP + TILE) in tiles
            for c in range(cols)]


def pits_of(ground):
    pits, c = [], 0
    while c < len(ground):
        if not ground[c]:
            s = c
            while c < len(ground) and not ground[c]:
                c += 1
            pits.append((s, c - 1))
        c += 1
    return pits


def check_order(objs, pats):
    by_name = {p["name"]: p for p in pats}
    size = {p[1]: (p[4], p[5]) for p in od.PATTERNS}
    for i, o in enumerate(objs):
        p = by_name.get(o["name"])
        if not check(p is not None, "object %d names a catalogue pattern" % i):
            continue
        check(o["index"] == i, "object %d has Index %d" % (i, o["index"]))
        check((o["collider"], o["draw"]) == (p["collider"], p["draw"]),
              "object %d takes collider and draw order from the catalogue" % i)
        w, h = size[o["name"]]
        check((o["x2"] - o["x1"], o["y2"] - o["y1"]) == (w, h), "object %d is %d x %d" % (i, w, h))
        check(o["x1"] % TILE == 0 and (GROUND_TOP - o["y1"]) % TILE == 0, "object %d on the 35 px grid" % i)
        check(o["special"] in (0, od.SPECIAL_POWER_UP, od.SPECIAL_HIDDEN), "object %d special 0, 1 or 255" % i)
        if o["special"]:
            check(o["collider"] == 3, "object %d: only item boxes are special" % i)
    p0 = objs[0]
    check(p0["name"] == "PlayerStart" and p0["collider"] == 0 and p0["x1"] in (0, 35) and p0["y1"] == 340,
          "object 0 is PlayerStart at x 0 or 35, y 340")
    check(sum(o["name"] == "PlayerStart" for o in objs) == 1, "one PlayerStart")
    # order: 0 PlayerStart, decorations, solids, statue, enemies
    kinds = []
    for o in objs[1:]:
        if o["collider"] == od.COLLIDER_ENEMY_START:
            kinds.append(4)
        elif o["name"] == "StandBig":
            kinds.append(3)
        elif solid(o):
            kinds.append(2)
        else:
            check(o["draw"] == 1, "decoration %d draws in pass 1" % o["index"])
            kinds.append(1)
    check(kinds == sorted(kinds), "order: decorations, solids, statue, enemy starts")
    for a, b in zip(objs, objs[1:]):
        if a["collider"] == od.COLLIDER_ENEMY_START:
            check(b["name"] != "Ground", "no ground tile right after enemy start %d" % a["index"])
    check(any(o["name"] == "Ground" and o["x1"] == 0 and o["y1"] == GROUND_TOP for o in objs), "ground under x 0")
    check(any(o["name"] == "StandBig" for o in objs), "a statue")


def surfaces_under(objs, x1, x2, y):
    """x intervals of solid tops at exactly y that lie under [x1, x2]."""
    return [(o["x1"], o["x2"]) for o in objs if solid(o) and o["y1"] == y and o["x1"] < x2 and x1 < o["x2"]]


def blocked_between(objs, box, y_top, y_bottom):
    """Some solid between a box and the surface below it, or a box right beside it."""
    return any(solid(o) and o is not box and xs_overlap(o, box) and o["y2"] > y_top and o["y1"] < y_bottom
               for o in objs)


def check_content(objs):
    ground = ground_columns(objs)
    width = max(o["x2"] for o in objs)
    check(width >= MIN_WIDTH and len(ground) >= 180, "level at least 180 columns wide")
    check(ground[0] and ground[-1], "ground at both ends")
    pits = pits_of(ground)
    small = [p for p in pits if 2 <= p[1] - p[0] + 1 <= MAX_RUNNING_PIT]
    check(len(small) >= MIN_PITS, "at least %d pits 2 to 3 tiles wide" % MIN_PITS)
    for a, b in pits:
        if b - a + 1 > MAX_RUNNING_PIT:
            pillars = [o for o in objs if solid(o) and a * TILE <= o["x1"] and o["x2"] <= (b + 1) * TILE]
            check(pillars, "the wide pit %d-%d has something to step on" % (a, b))

    boxes = [o for o in objs if o["collider"] == 3]
    check(len(boxes) >= MIN_BOXES, "at least %d item boxes" % MIN_BOXES)
    powers = sorted(o["x1"] for o in boxes if o["special"] == od.SPECIAL_POWER_UP)
    check(len(powers) >= MIN_POWER_UPS, "at least %d power-up boxes" % MIN_POWER_UPS)
    check(powers and powers[0] < VIEW_W, "the first power-up in the first screen")
    check(sum(o["special"] == od.SPECIAL_HIDDEN for o in boxes) == 1, "one hidden box")
    for b in boxes:
        ok = False
        for gap in range(REACH[0], REACH[1] + 1, TILE):
            y = b["y2"] + gap
            if covered(b["x1"], b["x2"], surfaces_under(objs, b["x1"], b["x2"], y)) \
                    and not blocked_between(objs, b, b["y2"], y):
                ok = True
        check(ok, "box %d has a surface 105 to 140 px below it with room to jump" % b["index"])

    enemies = [o for o in objs if o["collider"] == od.COLLIDER_ENEMY_START]
    check(len(enemies) >= MIN_ENEMIES, "at least %d enemy start points" % MIN_ENEMIES)
    for e in enemies:
        check(covered(e["x1"], e["x2"], surfaces_under(objs, e["x1"], e["x2"], e["y2"])),
              "enemy %d stands on a surface" % e["index"])
        check(e["x1"] >= VIEW_W, "enemy %d starts outside the first view" % e["index"])
        check(not any(solid(o) and xs_overlap(o, e) and o["y1"] < e["y2"] and e["y1"] < o["y2"] for o in objs),
              "enemy %d starts in free space" % e["index"])
        # A woken enemy has no height until it is first drawn, so it drops into what it stands on;
        # were the piece right under that one listed first, it would catch the enemy and the
        # vertical test would pass over the top piece, leaving the enemy inside it.
        for t in (o for o in objs if solid(o) and xs_overlap(o, e) and o["y1"] == e["y2"]):
            check(not any(solid(u) and xs_overlap(u, t) and u["y1"] == t["y2"] and u["index"] < t["index"]
                          for u in objs), "the piece under enemy %d is listed before the one below it" % e["index"])

    for o in objs:
        if o["collider"] == 0 and o["name"] not in ("Cloud", "PlayerStart") and o["y2"] == GROUND_TOP \
                and o["name"] != "StandBig":
            c1, c2 = int(o["x1"] // TILE), int((o["x2"] - 1) // TILE)
            check(all(ground[c] for c in range(c1, c2 + 1)), "%s %d stands on ground" % (o["name"], o["index"]))

    # columns too tall to jump stand only past the last pit and the last enemy: the castle's walls
    last_thing = max([(pits[-1][1] + 1) * TILE] + [e["x1"] for e in enemies])
    for o in objs:
        if o["name"] == "Column":
            base = min((s["y1"] for s in objs if solid(s) and s["y1"] >= o["y2"] and xs_overlap(s, o)),
                       default=None)
            if base == o["y2"] and GROUND_TOP - o["y1"] > MAX_JUMP:
                check(o["x1"] > last_thing, "tall column %d only in the castle walls" % o["index"])
    return pits, boxes, enemies


def check_play(objs, boxes):
    castle = next(o for o in objs if o["name"] == "Castle")
    walls = sorted(o["x1"] for o in objs if o["name"] == "Column" and o["y2"] == GROUND_TOP)
    goal_x = walls[0] + TILE
    found = playsim.explore(objs, (0, 0), goal_x)
    check(found["reached_goal"], "a small player gets into the castle yard")
    check(castle["x1"] >= goal_x, "the castle stands in the yard")
    stuck = [s for s in found["stuck"] if s[0] < goal_x]
    check(not stuck, "no place where the player gets stuck: %s" % stuck[:10])
    missed = [b["index"] for b in boxes if b["index"] not in found["bumped"]]
    check(not missed, "every item box bumped from below in the search: missing %s" % missed)
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    levels = os.path.join(args[0] if args else os.path.join(here, "..", "..", "data"), "Levels")
    read = lambda name, mode="rb": open(os.path.join(levels, name), mode).read()

    pats = check_patterns(read("Patterns.dat"), read("Patterns.txt", "r"))
    data = read("Level1.zlv")
    objs = check_records(data)
    text = read("Level1.txt", "r")
    check(parse_text(text, "level", "obj") == objs, "Level1.txt matches Level1.zlv")
    check_text_format(text)
    check(read("Levels.Cfg") == b"Level1.zlv\r\n0\r\nLevel1.mp3\r\n300\r\n", "Levels.Cfg content")
    check_order(objs, pats)
    pits, boxes, enemies = check_content(objs)

    print("objects %d, width %d px (%d columns)" % (len(objs), max(o["x2"] for o in objs),
                                                   len(ground_columns(objs))))
    print("pits (columns): %s" % ", ".join("%d-%d" % p for p in pits))
    print("item boxes %d: power-up %d, hidden %d; bricks %d; enemies %d" % (
        len(boxes), sum(b["special"] == 1 for b in boxes), sum(b["special"] == 255 for b in boxes),
        sum(o["collider"] == 2 for o in objs), len(enemies)))
    if "--quick" not in sys.argv:
        found = check_play(objs, boxes)
        print("play search: %d rest places, goal reached %s, %d stuck, %d of %d boxes bumped" % (
            len(found["places"]), found["reached_goal"], len(found["stuck"]),
            sum(b["index"] in found["bumped"] for b in boxes), len(boxes)))
    print("FAILED: %d rules" % len(failures) if failures else "all checks passed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
