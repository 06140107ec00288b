#!/usr/bin/env python3
"""Writes the game's level data into data/Levels/: the pattern catalogue
(Patterns.dat and its text Patterns.txt), Level 1 (Level1.zlv and its text
Level1.txt) and the level list (Levels.Cfg).

Level 1 is laid out on the editor's 35 px grid: column c starts at x = 35 c,
the ground's top is y = 410 and a thing k tiles above it has its top at
y = 410 - 35 k. Play draws objects in list order and an overlap with an enemy
start point makes the vertical test pass over the next object, so the list
goes: PlayerStart, decorations, pipes and pillars (sunk into the ground, so
the ground is drawn over their feet), ground, bricks and boxes, blocks and
column walls, the statue, enemy start points.

Usage: make_level1.py [DATA_DIR]   (default: data/ of this repository)"""

import os
import sys

import orvdata as od

TILE = 35
GROUND_TOP = 410
COLUMNS = 206                     # level width in tiles: ground goes on past the end wall to fill the view
PITS = [(47, 48), (64, 66), (86, 87), (100, 104), (121, 123), (143, 147)]  # inclusive columns
TIME_LIMIT = 300                  # seconds


def top(k):
    """y of a tile's top edge k tiles above the ground."""
    return GROUND_TOP - TILE * k


class Level:
    def __init__(self):
        self.sections = []        # (comment, [objects])

    def section(self, comment):
        self.sections.append((comment, []))

    def put(self, name, x, y, special=0):
        _, pname, collider, draw, w, h = od.PATTERN_BY_NAME[name]
        self.sections[-1][1].append(dict(index=None, name=pname, x1=float(x), y1=float(y),
                                         x2=float(x + w), y2=float(y + h),
                                         collider=collider, draw=draw, special=special))

    def tile(self, name, col, y, special=0):
        self.put(name, col * TILE, y, special)

    def standing(self, name, col, surface=GROUND_TOP):
        """A picture standing on a surface whose top is at y = surface."""
        h = od.PATTERN_BY_NAME[name][5]
        self.tile(name, col, surface - h)

    def objects(self):
        out = []
        for _, objs in self.sections:
            for o in objs:
                o["index"] = len(out)
                out.append(o)
        return out


def in_pit(col):
    return any(a <= col <= b for a, b in PITS)


def design():
    lv = Level()

    lv.section("player start: record 0, standing on the ground at the left edge")
    lv.standing("PlayerStart", 0)

    lv.section("decorations: no collision, drawn first so everything else covers them")
    for col, y in [(3, 60), (14, 25), (24, 95), (38, 25), (52, 60), (66, 25), (80, 60), (95, 25),
                   (110, 95), (124, 25), (138, 60), (155, 25), (170, 60), (186, 25)]:
        lv.tile("Cloud", col, y)
    for name, col in [("Hill", 0), ("Bush", 9), ("Tree", 18), ("Hill", 29), ("Bush", 41),
                      ("Hill", 50), ("Tree", 58), ("Bush", 68), ("Hill", 76), ("Bush", 93),
                      ("Tree", 106), ("Hill", 113), ("Bush", 125), ("Tree", 137), ("Hill", 150),
                      ("Bush", 162), ("Tree", 168), ("Bush", 184), ("Castle", 187), ("Hill", 201)]:
        lv.standing(name, col)

    lv.section("obstacles, 1: pipes and pit pillars; their feet go into the ground or the pit, "
               "so they come before the ground tiles, which are drawn over them")
    for col, k in [(26, 2), (33, 3), (39, 4), (108, 3), (152, 2), (165, 3)]:
        lv.tile("Pipe", col, top(k))                      # k tiles show above the ground
    lv.tile("Column", 102, top(2))                        # stepping pillar in the 5-wide pit
    lv.tile("Column", 145, top(3))                        # higher pillar in the last pit

    lv.section("ground: grass-topped Ground over a row of Earth (one ground, no second grass "
               "stripe), with six pits")
    for col in range(COLUMNS):
        if not in_pit(col):
            lv.tile("Ground", col, top(0))
            lv.tile("Earth", col, top(-1))

    lv.section("bricks and item boxes (special 1 power-up, 255 hidden, 0 spirit): each one "
               "105 to 140 px above the ground, row, mesa or pillar it is bumped from")
    box, brick = "Brick_Itm_OWorld", "Brick"
    low, high = top(4), top(8)
    # first steps: a lone box, then a row with the first power-up and a high bonus box
    lv.tile(box, 8, low)
    for col, name, special in [(13, brick, 0), (14, box, od.SPECIAL_POWER_UP), (15, brick, 0),
                               (16, box, 0), (17, brick, 0)]:
        lv.tile(name, col, low, special)
    lv.tile(box, 15, high)
    # after the first pit, with an enemy walking on top
    for col, name in [(52, brick), (53, box), (54, brick), (55, box), (56, brick)]:
        lv.tile(name, col, low)
    lv.tile(box, 60, low, od.SPECIAL_HIDDEN)              # hidden spirit box on open ground
    # two storeys after the second pit, the second power-up below
    for col in range(71, 78):
        lv.tile(box if col in (73, 75) else brick, col, low,
                od.SPECIAL_POWER_UP if col == 73 else 0)
    for col in (72, 73, 74):
        lv.tile(box if col == 73 else brick, col, high)
    lv.tile(box, 102, top(2) - 5 * TILE)                  # reward above the first pillar
    for col, name, special in [(112, box, od.SPECIAL_POWER_UP), (113, brick, 0), (114, box, 0),
                               (115, brick, 0), (116, box, 0)]:
        lv.tile(name, col, low, special)
    for col, name, special in [(129, brick, 0), (130, box, 0), (131, brick, 0),
                               (132, box, od.SPECIAL_POWER_UP), (133, brick, 0)]:
        lv.tile(name, col, top(2 + 4), special)           # over the block mesa
    lv.tile(box, 145, top(3) - 4 * TILE)                  # reward above the second pillar
    for col in range(157, 162):
        lv.tile(box if col in (158, 160) else brick, col, low)
    lv.tile(box, 170, low)

    lv.section("obstacles, 2: a step, two staircases over a pit, a mesa, the statue's pedestal, "
               "the final staircase and the castle's column walls")
    lv.tile("Block", 69, top(1))                          # step up to the two-storey rows
    for i, col in enumerate(range(82, 86)):               # up 1..4, pit, down 4..1
        for k in range(1, i + 2):
            lv.tile("Block", col, top(k))
    for i, col in enumerate(range(88, 92)):
        for k in range(1, 5 - i):
            lv.tile("Block", col, top(k))
    for col in range(127, 136):                           # mesa, two blocks high; the upper block
        lv.tile("Block", col, top(2))                     # first: a sprite landing on it makes the
        lv.tile("Block", col, top(1))                     # vertical test pass over the next object
    lv.tile("Block", 139, top(1))                         # statue pedestal
    for i, col in enumerate(range(176, 183)):             # final staircase 1..6, 6
        for k in range(1, min(i, 5) + 2):
            lv.tile("Block", col, top(k))
    lv.standing("Column", 183)                            # wall: vault it from the staircase
    for col in range(196, 200):                           # end of the way: not jumpable
        lv.standing("Column", col)

    lv.section("statue: a big player standing on its pedestal (drawn 35 x 70 in play)")
    lv.tile("StandBig", 139, top(1) - 2 * TILE)

    lv.section("enemy start points: last, standing on the ground, a brick row, the mesa")
    for col, surface in [(22, top(0)), (30, top(0)), (44, top(0)), (55, low), (62, top(0)),
                         (75, top(0)), (76, low), (95, top(0)), (97, top(0)), (118, top(0)),
                         (131, top(2)), (134, top(2)), (157, top(0)), (159, top(0)),
                         (161, top(0)), (173, top(0))]:
        lv.tile("Enemy1", col, surface - TILE)
    return lv


def level_text(lv):
    lines = [
        "# Orv Level 1, in orv-level text form; `orv-level build` makes Level1.zlv from it.",
        "# Written by tools/level/make_level1.py: change the generator, not this file.",
        "# One object a line, in list order (play draws in this order):",
        "#   index     position in the list (layer number)",
        "#   name      pattern name from Patterns.dat",
        "#   x1 y1     top-left corner in level px (35 px grid; ground top at y=410)",
        "#   x2 y2     x1 + width, y1 + height of the pattern's picture",
        "#   collider  0 none, 1 and 4 solid, 2 brick, 3 item box, 100 enemy start",
        "#   draw      layer pass 1 (back), 2, 3",
        "#   special   item box: 1 power-up, 255 hidden, 0 spirit",
        "level",
    ]
    for comment, objs in lv.sections:
        lines.append("")
        lines.append("# " + comment)
        lines.extend(od.object_line(o) for o in objs)
    return "\n".join(lines) + "\n"


def patterns_text():
    lines = ["# Orv pattern catalogue, in orv-level text form; `orv-level build` makes Patterns.dat.",
             "# Written by tools/level/make_level1.py. The ID is the picture's index in Tiles.",
             "patterns"]
    lines += [od.pattern_line(pid, name, collider, draw) for pid, name, collider, draw, _, _ in od.PATTERNS]
    return "\n".join(lines) + "\n"


def write(path, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"newline": "\n", "encoding": "ascii"})) as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    levels = os.path.join(data_dir, "Levels")
    os.makedirs(levels, exist_ok=True)
    lv = design()
    objs = lv.objects()
    write(os.path.join(levels, "Patterns.dat"),
          b"".join(od.pack_pattern(pid, name, collider, draw) for pid, name, collider, draw, _, _ in od.PATTERNS))
    write(os.path.join(levels, "Patterns.txt"), patterns_text())
    write(os.path.join(levels, "Level1.zlv"), b"".join(od.pack_object(o) for o in objs))
    write(os.path.join(levels, "Level1.txt"), level_text(lv))
    write(os.path.join(levels, "Levels.Cfg"), od.levels_cfg([("Level1.zlv", 0, "Level1.mp3", TIME_LIMIT)]))
    print("wrote %d objects to %s" % (len(objs), levels))


if __name__ == "__main__":
    main()
