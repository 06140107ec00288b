#!/usr/bin/env python3
"""A big level for the benchmarks: the level text `orv-level dump` prints (on
standard input) repeated to the right until it holds COUNT objects, each copy
WIDTH px (default 7245, Level 1's width) right of the one before, with one
start object in all and every Index its position. Prints the text that
`orv-level build` makes the level file from.

    orv-level dump data/Levels/Level1.zlv | bench/big_level.py COUNT [WIDTH]
"""
import re
import sys

count = int(sys.argv[1])
width = float(sys.argv[2]) if len(sys.argv) > 2 else 7245.0
objects = [dict(re.findall(r'(\w+)=("[^"]*"|\S+)', line)) for line in sys.stdin if line.startswith("obj ")]
if not objects:
    sys.exit("big_level: no objects on standard input")
print("level")
n = copy = 0
while n < count:
    for o in objects:
        if n == count:
            break
        if copy and o["name"] == '"PlayerStart"':
            continue
        x1, x2 = float(o["x1"]) + copy * width, float(o["x2"]) + copy * width
        print(f'obj index={n} name={o["name"]} x1={x1:.17g} y1={o["y1"]} x2={x2:.17g} y2={o["y2"]} '
              f'collider={o["collider"]} draw={o["draw"]} special={o["special"]}')
        n += 1
    copy += 1
