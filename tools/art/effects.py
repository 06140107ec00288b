"""Animated effects: brick squash and shatter, power balls, fire ball, beam."""

import math

import numpy as np
from PIL import Image

from pixel import Canvas, OUTLINE, disc, ellipse, from_image, glow, grow, line, mix, poly, rect, shade, shift

T = 35


def squash(brick_cv, height):
    """The brick pushed up from below: squeezed to `height`, top kept."""
    img = brick_cv.image().resize((T, height), 0)
    cv = Canvas(T, T)
    cv.blit(from_image(img), 0, 0)
    return cv


def shatter(brick_cv, stage):
    """Brick breaking apart. stage 0 cracked, 1..3 flying pieces, 4 gone."""
    cv = Canvas(T, T)
    if stage >= 4:
        return cv
    if stage == 0:
        cv.px = brick_cv.px.copy()
        for pts in ([(17, 0), (15, 9), (19, 16), (14, 24), (17, 34)], [(0, 17), (9, 15), (17, 18), (26, 15), (34, 19)],
                    [(15, 9), (8, 5)], [(19, 16), (27, 24)]):
            cv.paint(line(T, T, pts, 1), OUTLINE)
        return cv
    # the four quarters fly out, spin, shrink and fall
    size = [0, 13, 10, 7][stage]
    angle = [0, 0, 30, 60][stage]
    centres = [None,
               [(8, 6), (27, 6), (8, 26), (27, 26)],
               [(6, 5), (29, 5), (6, 24), (29, 24)],
               [(5, 17), (30, 17), (8, 29), (27, 29)]][stage]
    img = brick_cv.image()
    for q, (qx, qy) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
        chunk = img.crop((qx * 17, qy * 17, qx * 17 + 17, qy * 17 + 17)).resize((size, size), 0)
        pad = Image.new("RGBA", (size + 6, size + 6), (0, 0, 0, 0))
        pad.paste(chunk, (3, 3))
        pad = pad.rotate(angle * (1 if q % 2 else -1), resample=0)
        c = from_image(pad)
        m = c.mask()
        c.paint(grow(m) & ~m, OUTLINE)
        x, y = centres[q]
        cv.blit(c, x - c.w // 2, y - c.h // 2)
    # crumbs
    rng = np.random.default_rng(stage)
    for _ in range(4 + stage * 2):
        x, y = int(rng.integers(2, 32)), int(rng.integers(4 + stage * 4, 33))
        cv.px[y:y + 2, x:x + 2] = (150, 70, 40, 255)
    return cv


def _orb(size, r, core, rim, halo, halo_r, halo_peak):
    cv = glow(size, size, size / 2, size / 2, halo_r, halo, power=1.6, peak=halo_peak)
    ball = disc(size, size, size / 2 - 0.5, size / 2 - 0.5, r)
    b = Canvas(size, size)
    b.part(ball, rim, band=2)
    b.paint(disc(size, size, size / 2 - 0.5, size / 2 - 0.5, r * 0.68) & ball, core)
    hl = disc(size, size, size / 2 - r * 0.35 - 0.5, size / 2 - r * 0.4 - 0.5, max(r * 0.28, 1.0))
    b.paint(hl & ball, (255, 255, 255))
    cv.blit(b, 0, 0)
    return cv


def power_ball_red(k):
    p = 0.5 + 0.5 * math.sin(k * 2 * math.pi / 5)
    cv = _orb(T, 8 + 2 * p, (255, 120, 96), (220, 30, 40), (255, 70, 60), 16 + p, int(110 + 110 * p))
    _twinkles(cv, k, (255, 230, 200))
    return cv


def _twinkles(cv, k, color):
    """Two small plus-shaped glints circling the ball."""
    for j in range(2):
        a = (k / 5.0 + j / 2.0) * 2 * math.pi
        x, y = int(round(17 + 13 * math.cos(a))), int(round(17 + 13 * math.sin(a)))
        m = rect(T, T, x - 1, y, x + 1, y) | rect(T, T, x, y - 1, x, y + 1)
        cv.px[m] = tuple(color) + (255,)


def power_ball_green(k):
    """A green spirit: a glowing orb with a small flame crown and eyes."""
    p = 0.5 + 0.5 * math.sin(k * 2 * math.pi / 5)
    cv = glow(T, T, 17.5, 18.5, 15 + 2 * p, (90, 255, 120), power=1.2, peak=int(100 + 100 * p))
    b = Canvas(T, T)
    r = 8 + 1.5 * p
    flame = poly(T, T, [(10, 18), (13, 6 - k % 2), (16, 11), (18, 3 + k % 2), (21, 10), (24, 6 - (k + 1) % 2), (25, 18)])
    body = disc(T, T, 17, 19, r) | (flame & ~shift(disc(T, T, 17, 19, r), 0, 0))
    b.part(body, (60, 200, 90), band=2)
    b.paint(disc(T, T, 17, 20, r * 0.62) & body, (170, 255, 170))
    for ex in (14, 20):
        b.paint(rect(T, T, ex, 17, ex + 1, 20), OUTLINE)
    b.paint(rect(T, T, 15, 23, 19, 23), OUTLINE)
    cv.blit(b, 0, 0)
    _twinkles(cv, k, (220, 255, 220))
    return cv


def fire_ball(k):
    """10x10 fire ball with a bright swirl turning a fifth of a turn a frame."""
    n = 10
    cv = Canvas(n, n)
    ball = disc(n, n, 4.5, 4.5, 4.2)
    cv.part(ball, (236, 84, 20), light=None, dark=None)
    yy, xx = np.mgrid[0:n, 0:n]
    ang = (np.arctan2(yy - 4.5, xx - 4.5) - k * 2 * math.pi / 5) % (2 * math.pi)
    r = np.hypot(yy - 4.5, xx - 4.5)
    cv.paint(ball & (ang < 2.2) & (r > 1.2), (255, 176, 40))
    cv.paint(ball & (ang < 0.9) & (r > 1.2), (255, 240, 150))
    cv.paint(disc(n, n, 4.5, 4.5, 1.3), (255, 255, 220))
    return cv


def beam():
    """The transform beam: a tall glowing column, transparent at its edges."""
    w, h = 75, 480
    cv = Canvas(w, h)
    yy, xx = np.mgrid[0:h, 0:w]
    dx = np.abs(xx + 0.5 - w / 2) / (w / 2)
    core = np.clip(1 - dx / 0.22, 0, 1)
    outer = np.clip(1 - dx, 0, 1) ** 1.5
    ripple = 0.85 + 0.15 * np.sin(yy / 9.0 + dx * 6)
    a = np.clip(outer * 0.55 * ripple + core * 0.45, 0, 1)
    fade = np.clip(yy / 60.0, 0, 1) * np.clip((h - yy) / 40.0, 0, 1)
    a = a * (0.35 + 0.65 * fade)
    col = np.zeros((h, w, 3))
    for i, (ci, co) in enumerate(zip((255, 255, 240), (120, 220, 255))):
        col[:, :, i] = co + (ci - co) * np.clip(core * 1.5, 0, 1)
    cv.px[:, :, :3] = np.round(col).astype(np.uint8)
    cv.px[:, :, 3] = np.round(a * 255).astype(np.uint8)
    # sparkles
    rng = np.random.default_rng(3)
    for _ in range(60):
        x = int(np.clip(rng.normal(w / 2, 12), 2, w - 3))
        y = int(rng.integers(4, h - 4))
        m = rect(w, h, x, y - 1, x, y + 1) | rect(w, h, x - 1, y, x + 1, y)
        cv.px[m] = (255, 255, 255, 230)
    return cv
