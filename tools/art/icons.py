#!/usr/bin/python3
"""Paints the desktop icons of Orv into dist/icons/ (authoring tool only; the
install copies the committed PNGs).

    tools/art/icons.py [OUT_DIR]

The hero of the game on a rounded sky tile, painted pixel by pixel at the two
small sizes: at 64 px the hero stands whole on a strip of the level's ground,
at 32 px, too small for the whole figure, the tile shows the hero's head and
shoulders. 128 and 256 are the 64 px icon scaled by whole numbers, so every
pixel stays a crisp square like the game's own art."""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters as C  # noqa: E402
import screens as S  # noqa: E402
import tiles as TL  # noqa: E402
from pixel import OUTLINE, Canvas, bayer, grow, rrect, shift  # noqa: E402

SKY_TOP, SKY_BOTTOM = (47, 102, 174), (120, 178, 236)  # the title picture's sky


def sky(n):
    """The title picture's sky, banded with the same ordered dither."""
    cv = Canvas(n, n, (0, 0, 0, 255))
    steps = 6
    t = (np.arange(n, dtype=float) / (n - 1))[:, None] * steps + bayer(n, n) - 0.5
    tq = np.clip(np.round(t), 0, steps) / steps
    for i in range(3):
        cv.px[:, :, i] = np.round(SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * tq).astype(np.uint8)
    return cv


def tile(scene, radius):
    """Cuts the scene to a rounded tile with a dark rim and a light inner edge."""
    n = scene.w
    inner = rrect(n, n, 1, 1, n - 2, n - 2, radius)
    out = Canvas(n, n)
    out.px[inner] = scene.px[inner]
    out.paint(grow(inner) & ~inner, OUTLINE)
    top = inner & ~shift(inner, 0, 1)  # lit from above, as every part of the game's art
    out.px[top, :3] = np.round(out.px[top, :3] * 0.7 + 255 * 0.3).astype(np.uint8)
    return out


def icon64():
    n, ground_top = 64, 50
    cv = sky(n)
    cloud = S.cloud_mask(n, n, 44, 14, 0.42)
    cv.paint(cloud, (255, 255, 255))
    cv.paint(cloud & ~shift(cloud, 0, -2), (196, 218, 244))
    g = TL.ground()
    for x in range(-6, n, 35):
        cv.blit(g, x, ground_top)
    hero = C.hero(35, C.HERO_SMALL, C.WALK[0])
    cv.blit(hero, 12, ground_top - 35)
    return tile(cv, 11)


def icon32():
    n = 32
    cv = sky(n)
    # head and shoulders: the small hero's top 26 rows, raised off the ground
    hero = C.hero(35, C.HERO_SMALL, C.STAND)
    bust = Canvas(35, 26)
    bust.px = hero.px[:26].copy()
    cv.blit(bust, 0, 8)
    return tile(cv, 7)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist", "icons")
    os.makedirs(out, exist_ok=True)
    big = icon64()
    for size, cv in ((32, icon32()), (64, big), (128, S.scaled(big, 2)), (256, S.scaled(big, 4))):
        cv.image().save(os.path.join(out, "%d.png" % size), optimize=True)


if __name__ == "__main__":
    main()
