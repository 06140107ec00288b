#!/usr/bin/python3
"""Paints every picture of Orv into assets/ (authoring tool only; the build
uses the committed PNGs).

    tools/art/make_art.py [ASSETS_DIR]

Image lists are written as 8-bit RGBA PNGs with straight alpha, the four
full-screen pictures as 640x480 RGB PNGs."""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters as C  # noqa: E402
import effects as E  # noqa: E402
import screens as S  # noqa: E402
import tiles as TL  # noqa: E402
from pixel import Canvas  # noqa: E402


def opaque(cv, backing=(0, 0, 0)):
    """Flatten onto a solid colour so every pixel has alpha 255."""
    base = Canvas(cv.w, cv.h, tuple(backing) + (255,))
    base.blit(cv, 0, 0)
    return base


def build():
    """All images by list: {list name: [Canvas, ...]} and the pictures."""
    small = C.walk_cycle(35, C.HERO_SMALL)
    big = C.walk_cycle(70, C.HERO_BIG)
    fire = C.walk_cycle(70, C.HERO_FIRE)
    brick = TL.brick()
    used = TL.used_box()

    tiles = [
        TL.start_marker(C.hero(35, C.HERO_SMALL, C.STAND)),
        TL.ground(), brick, TL.box(), TL.block(), TL.pipe(), TL.bush(), TL.hill(), TL.cloud(),
        TL.tree(), TL.castle(), TL.column(), TL.enemy_marker(C.enemy(0)), TL.statue_marker(C.hero(35, C.STONE, C.STAND)),
        TL.earth(),
    ]
    anims = []
    anims += small                                             # 0-3 WalkSmall
    anims += big                                               # 4-7 WalkLarge
    anims += [TL.box(shine=s, glint=g) for s, g in ((-6, 0), (14, 0), (34, 0), (54, 0), (80, 1.0))]  # 8-12
    anims += [C.mushroom(b) for b in (0, 1, 2, 2, 1)]         # 13-17 Mushroom
    anims += [TL.block()]                                      # 18 unused, opaque
    anims += [TL.used_box(0.7), TL.used_box(0.35), used]       # 19-21 UsedBrick
    anims += [E.shatter(brick, k) for k in range(5)]           # 22-26 Shatter
    anims += [E.squash(brick, hh) for hh in (28, 31, 33, 35)]  # 27-30 Squash
    anims += [C.statue()]                                      # 31 StandBig
    anims += [E.beam()]                                        # 32 Transform
    anims += [E.power_ball_red(k) for k in range(5)]           # 33-37
    anims += fire                                              # 38-41 WalkSuper
    anims += [E.power_ball_green(k) for k in range(5)]         # 42-46
    anims += [E.fire_ball(k) for k in range(5)]                # 47-51 FireBall
    anims += [C.enemy(0), C.enemy(1)]                          # 52-53 Enemy1

    entries = ["New Game", "Setup", "Exit"]
    menu = [S.spark((110, 200, 255))]
    menu += [S.menu_entry(t, False) for t in entries]
    menu += [S.menu_entry(t, True) for t in entries]
    menu += [S.spark((255, 70, 60))]

    lists = {
        "Tiles": tiles,
        "Anims": anims,
        "MenuGFX": menu,
        "GUIBits": [S.hud_panel()],
        "BricksAnim": [used],
    }
    pictures = {
        "Image1": S.backdrop(),
        "Image2": S.title(),
        "Image3": S.splash(),
        "DeathBack": S.lives_back(),
    }
    return lists, pictures


# Images that the program holds as opaque at start; they are painted full.
OPAQUE = {("Tiles", i) for i in (1, 2, 3, 4, 10, 11, 12, 14)} | {("Anims", 18)}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    lists, pictures = build()
    for name, images in lists.items():
        d = os.path.join(root, name)
        os.makedirs(d, exist_ok=True)
        for i, cv in enumerate(images):
            if (name, i) in OPAQUE:
                cv = opaque(cv)
            img = cv.image()
            # fully transparent pixels carry no colour
            px = np.array(img)
            px[px[:, :, 3] == 0] = 0
            from PIL import Image
            Image.fromarray(px, "RGBA").save(os.path.join(d, "%02d.png" % i), optimize=True)
    d = os.path.join(root, "Pictures")
    os.makedirs(d, exist_ok=True)
    for name, cv in pictures.items():
        cv.image("RGB").save(os.path.join(d, name + ".png"), optimize=True)


if __name__ == "__main__":
    main()
