#!/usr/bin/env python3
"""Draws a whole level file as a review picture: the level cut into strips
stacked top to bottom, scaled down. Objects are drawn in list order with their
Tiles pictures from assets/ (plain coloured boxes where a picture is missing),
over the level backdrop repeated along the level.

--play draws what play shows instead of the editor's view: no PlayerStart, no
enemy start points, no hidden objects, and the statue as its 35 x 70 picture;
enemy start points become small red marks so the enemies can still be found.

Usage: render_level.py LEVEL.zlv OUT.png [--scale 0.5] [--strip 1750] [--play]
Needs PIL (Debian python3-pil)."""

import argparse
import os

from PIL import Image, ImageDraw

import orvdata as od

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
VIEW_H = 480
BOX_COLOURS = {0: (120, 120, 255), 1: (150, 90, 40), 2: (200, 80, 40), 3: (240, 200, 40), 4: (130, 130, 130),
               100: (220, 30, 30)}
STATUE_FRAME = 31       # Anims picture of the "StandBig" animation


def load(path):
    return Image.open(path).convert("RGBA") if os.path.exists(path) else None


def picture(obj, play):
    if play and obj["name"] == "StandBig":
        pic = load(os.path.join(ASSETS, "Anims", "%02d.png" % STATUE_FRAME))
        if pic:
            return pic
    pid = od.PATTERN_BY_NAME[obj["name"]][0] if obj["name"] in od.PATTERN_BY_NAME else None
    pic = load(os.path.join(ASSETS, "Tiles", "%02d.png" % pid)) if pid is not None else None
    if pic:
        return pic
    w, h = int(obj["x2"] - obj["x1"]), int(obj["y2"] - obj["y1"])
    pic = Image.new("RGBA", (w, h), BOX_COLOURS.get(obj["collider"], (90, 160, 90)) + (160,))
    ImageDraw.Draw(pic).rectangle([0, 0, w - 1, h - 1], outline=(0, 0, 0, 255))
    return pic


def render(objs, play):
    width = int(max(o["x2"] for o in objs))
    canvas = Image.new("RGBA", (width, VIEW_H), (105, 164, 226, 255))
    back = load(os.path.join(ASSETS, "Pictures", "Image1.png"))
    if back:
        for x in range(0, width, back.width):
            canvas.paste(back, (x, 0))
    marks = []
    for o in objs:
        if play and (o["name"] == "PlayerStart" or o["special"] == od.SPECIAL_HIDDEN):
            continue
        if play and o["collider"] == od.COLLIDER_ENEMY_START:
            marks.append(o)
            continue
        pic = picture(o, play)
        canvas.alpha_composite(pic, (int(round(o["x1"])), int(round(o["y1"]))))
    draw = ImageDraw.Draw(canvas)
    for o in marks:
        x, y = o["x1"], o["y1"]
        draw.ellipse([x + 8, y + 12, x + 27, y + 34], fill=(200, 30, 30, 255), outline=(0, 0, 0, 255))
    return canvas


def stack(canvas, scale, strip):
    strips = [canvas.crop((x, 0, min(x + strip, canvas.width), VIEW_H)) for x in range(0, canvas.width, strip)]
    w, h = int(strip * scale), int(VIEW_H * scale)
    out = Image.new("RGB", (w, (h + 6) * len(strips)), (0, 0, 0))
    draw = ImageDraw.Draw(out)
    for i, s in enumerate(strips):
        s = s.resize((int(s.width * scale), h), Image.LANCZOS)
        out.paste(s.convert("RGB"), (0, i * (h + 6)))
        draw.text((3, i * (h + 6) + 2), "x %d" % (i * strip), fill=(255, 255, 255))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("level")
    ap.add_argument("out")
    ap.add_argument("--scale", type=float, default=0.5)
    ap.add_argument("--strip", type=int, default=1750, help="level px per strip")
    ap.add_argument("--play", action="store_true")
    a = ap.parse_args()
    with open(a.level, "rb") as f:
        objs = od.unpack_objects(f.read())
    stack(render(objs, a.play), a.scale, a.strip).save(a.out)


if __name__ == "__main__":
    main()
