"""Menu entries, spark glows, the HUD panel and the four full-screen pictures."""

import numpy as np

from pixel import (Canvas, OUTLINE, bayer, blank, disc, ellipse, from_image, glow, grow, line, mix,
                   poly, rect, rrect, shade, shift, text_mask)

W, H = 640, 480


# ---------------------------------------------------------------- menu bits

def spark(color):
    """10x10 soft glow for the title sparks (colour everywhere, alpha shaped)."""
    cv = glow(10, 10, 5, 5, 5.6, color, power=0.9)
    mid = disc(10, 10, 4.5, 4.5, 2.2)
    cv.px[mid] = tuple(mix(color, (255, 255, 255), 0.35)) + (255,)
    core = disc(10, 10, 4.5, 4.5, 1.0)
    cv.px[core] = tuple(mix(color, (255, 255, 255), 0.8)) + (255,)
    return cv


def menu_entry(text, highlighted):
    w, h = 250, 50
    cv = Canvas(w, h)
    panel = rrect(w, h, 2, 4, 247, 45, 10)
    if highlighted:
        cv.paint(grow(grow(panel)) & ~panel, (255, 230, 120), 110)
        cv.paint(grow(panel) & ~panel, OUTLINE)
        cv.paint(panel, (255, 196, 60), 245)
        cv.paint(panel & rect(w, h, 0, 4, w, 22), (255, 214, 96), 245)
        cv.paint(panel & rect(w, h, 0, 5, w, 6), (255, 246, 200), 245)
        cv.paint(panel & rect(w, h, 0, 40, w, 44), (222, 142, 30), 245)
        face, edge = (255, 255, 255), (120, 50, 10)
        arrow = poly(w, h, [(16, 16), (28, 25), (16, 34)])
        cv.paint(grow(arrow) & ~arrow, OUTLINE)
        cv.paint(arrow, (230, 40, 50))
    else:
        cv.paint(grow(panel) & ~panel, (20, 30, 70), 200)
        cv.paint(panel, (24, 46, 110), 150)
        cv.paint(panel & rect(w, h, 0, 5, w, 6), (120, 160, 230), 170)
        face, edge = (236, 244, 255), (20, 26, 60)
    tm = text_mask(w, h, text, 27, 40, 25, anchor="lm")
    ring = grow(tm, diag=True)
    ring2 = grow(ring, diag=True)
    cv.paint(shift(ring2, 2, 2) & ~ring2, OUTLINE, 200)
    cv.paint(ring2, edge)
    cv.paint(tm, face)
    cv.paint(tm & ~shift(tm, 0, -3) if highlighted else tm & ~shift(tm, 0, -3), shade(face, 0.82))
    return cv


def hud_panel():
    """Light wooden plank, 160x20: dark red text stays readable on it."""
    w, h = 160, 20
    cv = Canvas(w, h)
    plank = rrect(w, h, 0, 0, 159, 19, 3)
    wood = (238, 212, 160)
    cv.paint(plank, wood)
    yy, xx = np.mgrid[0:h, 0:w]
    grain = (np.sin(xx / 13.0 + np.sin(yy * 0.9) * 1.5 + yy * 0.7) > 0.92) & plank
    cv.paint(grain, shade(wood, 0.93))
    cv.paint(plank & (yy == 1), shade(wood, 1.25))
    cv.paint(plank & (yy == 18), shade(wood, 0.8))
    ring = plank & ~shrink_mask(plank)
    cv.paint(ring, (110, 66, 34))
    for x in (4, 155):
        cv.paint(rect(w, h, x, 9, x + 1, 10), (120, 110, 100))
        cv.paint(rect(w, h, x, 9, x, 9), (220, 220, 220))
    return cv


def shrink_mask(m):
    from pixel import shrink
    return shrink(m)


# ---------------------------------------------------------------- pictures

def gradient(top, bottom, y0=0, y1=H, dither=True):
    """Vertical colour gradient, banded with an ordered dither for a pixel look."""
    cv = Canvas(W, H, (0, 0, 0, 255))
    yy = np.arange(H, dtype=float)
    t = np.clip((yy - y0) / max(y1 - y0, 1), 0, 1)
    steps = 14
    tt = t[:, None] * steps + (bayer(W, H) - 0.5 if dither else 0)
    tq = np.clip(np.round(tt), 0, steps) / steps
    for i in range(3):
        cv.px[:, :, i] = np.round(top[i] + (bottom[i] - top[i]) * tq).astype(np.uint8)
    return cv


def hills(cv, base_y, amp, color, seed, waves=3, outline=None, top_light=True):
    rng = np.random.default_rng(seed)
    xs = np.arange(W)
    y = np.full(W, float(base_y))
    for k in range(waves):
        y -= amp / (k + 1) * (0.5 + 0.5 * np.sin(xs * (k + 1) * 2 * np.pi / W * (1.3 + rng.random()) + rng.random() * 6))
    yy = np.arange(H)[:, None]
    m = yy >= np.round(y)[None, :]
    if outline is not None:
        cv.paint(grow(m) & ~m, outline)
    cv.paint(m, color)
    if top_light:
        cv.paint(m & ~shift(m, 0, 3), shade(color, 1.15))
    return m


def cloud_mask(w, h, cx, cy, scale):
    m = blank(w, h)
    for dx, dy, r in ((-1.6, 0.3, 0.8), (-0.6, -0.3, 1.1), (0.6, -0.1, 0.95), (1.5, 0.35, 0.7)):
        m |= disc(w, h, cx + dx * scale * 18, cy + dy * scale * 18, r * scale * 18)
    m &= rect(w, h, 0, 0, w, int(cy + 0.6 * scale * 18))
    return m


def pixel_cloud(cv, cx, cy, scale, tint=(255, 255, 255), shadow=(196, 218, 244)):
    m = cloud_mask(W, H, cx, cy, scale)
    cv.paint(m, tint)
    cv.paint(m & ~shift(m, 0, -int(3 * scale + 1)), shadow)


def mountains(cv, peaks, color, snow=None):
    """Ridge of straight-sided peaks, lit on the left faces, shaded on the right."""
    xs = np.arange(W)
    ridge = np.full(W, float(H))
    owner = np.zeros(W, int)
    for i, (px, py, slope) in enumerate(peaks):
        y = py + np.abs(xs - px) * slope
        better = y < ridge
        ridge = np.where(better, y, ridge)
        owner = np.where(better, i, owner)
    yy = np.arange(H)[:, None]
    m = yy >= np.round(ridge)[None, :]
    left = (xs < np.array([peaks[o][0] for o in owner]))[None, :]
    cv.paint(m, color)
    cv.paint(m & ~left, shade(color, 0.86))
    if snow is not None:
        tops = np.array([peaks[o][1] for o in owner])[None, :]
        cap = m & (yy < tops + 18 + 3 * np.sin(xs / 3.0)[None, :])
        cv.paint(cap & left, snow)
        cv.paint(cap & ~left, shade(snow, 0.88))
    return m


def tree_line(cv, m, color, seed, spacing=11):
    """Round-topped little trees standing on the top edge of mask m."""
    rng = np.random.default_rng(seed)
    tops = np.argmax(m, axis=0)
    for x in range(4, W, spacing):
        x += int(rng.integers(-3, 4))
        if x >= W:
            break
        y = tops[x]
        r = float(rng.integers(4, 8))
        cv.paint(disc(W, H, x, y - r * 0.6, r) | rect(W, H, x - 1, int(y - r), x, y + 2), color)


def backdrop():
    """Level backdrop: sky, clouds, hazy mountains and two ranges of hills.
    The top left is plain sky for the white credit and overlay text."""
    cv = gradient((56, 116, 198), (186, 226, 250), 0, 400)
    # distant, faint clouds: the level's own clouds are the bright ones
    for cx, cy, s in ((440, 70, 0.9), (150, 185, 0.7), (560, 200, 0.5)):
        pixel_cloud(cv, cx, cy, s, tint=(226, 238, 252), shadow=(196, 216, 242))
    mountains(cv, [(60, 250, 0.7), (210, 228, 0.8), (330, 262, 0.6), (470, 215, 0.75), (610, 245, 0.7)],
              (150, 178, 212), snow=(236, 244, 252))
    mid = hills(cv, 345, 40, (122, 182, 160), 2, top_light=True)
    tree_line(cv, mid, (104, 160, 142), 5)
    near = hills(cv, 392, 34, (98, 168, 104), 8, top_light=True)
    tree_line(cv, near, (80, 146, 90), 6, spacing=17)
    cv.paint(near & (bayer(W, H) < 0.12), (90, 156, 96))
    return cv


def logo(size):
    """The 'Orv' logo as a canvas: gold letters with a thick dark outline."""
    w, h = int(size * 2.3), int(size * 1.3)
    tm = text_mask(w, h, "Orv", size, w // 2, h // 2, anchor="mm")
    cv = Canvas(w, h)
    ring = tm
    for _ in range(max(size // 22, 3)):
        ring = grow(ring, diag=True)
    cv.paint(shift(ring, 5, 6), (20, 14, 40), 160)
    cv.paint(ring, OUTLINE)
    yy = np.arange(h)[:, None] * np.ones((1, w))
    ys = np.where(tm.any(axis=1))[0]
    t = (yy - ys.min()) / max(ys.max() - ys.min(), 1)
    top, bot = np.array((255, 236, 120)), np.array((240, 110, 30))
    steps = np.round(t * 6) / 6
    for i in range(3):
        cv.px[:, :, i] = np.where(tm, np.round(top[i] + (bot[i] - top[i]) * steps), cv.px[:, :, i])
    # light rim on top, darker base
    cv.paint(tm & ~shift(tm, 0, 3), (255, 252, 220))
    cv.paint(tm & ~shift(tm, 0, -4), (196, 70, 24))
    return cv


def ground_strip(cv, y):
    """A band of grassy ground from y to the bottom of the picture."""
    from tiles import ground
    g = ground()
    for x in range(0, W, 35):
        for yy in range(y, H, 35):
            cv.blit(g, x, yy)


def title():
    """Title picture: sky, logo on top, a small scene at the bottom. Entries
    go at x 65..317, y 175..325; sparks drift at x 350..640, y 150..350,
    so both stay plain sky."""
    import characters as C
    cv = gradient((47, 102, 174), (105, 164, 226), 0, 480)
    pixel_cloud(cv, 90, 120, 0.8)
    pixel_cloud(cv, 565, 95, 1.0)
    hills(cv, 400, 50, (120, 180, 190), 6)
    hills(cv, 430, 30, (100, 170, 116), 7)
    ground_strip(cv, 420)
    lg = logo(140)
    cv.blit(lg, (W - lg.w) // 2, -26)

    def big(c, x, y):
        img = c.image()
        cv.blit(from_image(img.resize((img.width * 2, img.height * 2), 0)), x, y)
    big(C.hero(35, C.HERO_SMALL, C.WALK[0]), 120, 350)
    big(C.mushroom(1), 330, 350)
    big(C.enemy(0), 540, 350)
    return cv


def stars(cv, n, y0, y1, seed, twinkle=8):
    """Single-pixel stars and a few plus-shaped twinkles."""
    rng = np.random.default_rng(seed)
    for _ in range(n):
        x, y = rng.integers(0, W), rng.integers(y0, y1)
        cv.px[y, x, :3] = (255, 255, 230) if rng.random() < 0.5 else (170, 180, 255)
    for _ in range(twinkle):
        x, y = int(rng.integers(8, W - 8)), int(rng.integers(y0 + 4, y1 - 4))
        cv.paint(rect(W, H, x - 2, y, x + 2, y) | rect(W, H, x, y - 2, x, y + 2), (190, 200, 255))
        cv.paint(rect(W, H, x, y, x, y), (255, 255, 255))


def scaled(c, k):
    img = c.image()
    return from_image(img.resize((img.width * k, img.height * k), 0))


def splash():
    """Splash: night sky, the logo with a soft halo, the hero and friends."""
    import characters as C
    cv = gradient((18, 22, 58), (76, 54, 128), 0, 400)
    stars(cv, 140, 0, 330, 9, twinkle=10)
    halo = glow(W, H, W / 2, 170, 230, (255, 200, 120), power=2.2, peak=70)
    cv.blit(halo, 0, 0)
    hills(cv, 400, 40, (46, 40, 92), 21, top_light=False)
    hills(cv, 430, 24, (30, 28, 64), 22, top_light=False)
    lg = logo(170)
    cv.blit(lg, (W - lg.w) // 2, 40)
    tag = text_mask(W, H, "a little jump-and-run adventure", 22, W // 2, 298, anchor="mm")
    cv.paint(shift(grow(tag, diag=True), 2, 2), (10, 8, 30))
    cv.paint(grow(tag, diag=True), OUTLINE)
    cv.paint(tag, (236, 240, 255))
    cv.blit(scaled(C.hero(35, C.HERO_SMALL, C.STAND), 3), 260, 330)
    cv.blit(scaled(C.mushroom(0), 2), 190, 372)
    cv.blit(scaled(C.enemy(0), 2), 390, 372)
    return cv


def lives_back():
    """Lives screen: a dark night with a moon and the hero's pale spirit;
    the top left stays dark for the white message."""
    import characters as C
    cv = gradient((6, 6, 18), (40, 30, 70), 0, 480)
    stars(cv, 90, 40, 330, 12, twinkle=5)
    moon = disc(W, H, 500, 110, 40) & ~disc(W, H, 518, 96, 36)
    cv.blit(glow(W, H, 500, 110, 90, (240, 236, 200), power=2.5, peak=40), 0, 0)
    cv.paint(moon, (240, 236, 200))
    hills(cv, 420, 60, (24, 22, 44), 3, top_light=False)
    hills(cv, 455, 30, (14, 14, 30), 5, top_light=False)
    spirit = scaled(C.hero(35, C.HERO_SMALL, C.STAND), 3)
    g = spirit.px[:, :, :3].astype(float).mean(axis=2, keepdims=True)
    spirit.px[:, :, :3] = np.clip(g * np.array([0.75, 0.9, 1.25]) + 40, 0, 255).astype(np.uint8)
    spirit.px[:, :, 3] = (spirit.px[:, :, 3].astype(int) * 150 // 255).astype(np.uint8)
    cv.blit(glow(W, H, W / 2, 250, 90, (140, 170, 255), power=2, peak=60), 0, 0)
    cv.blit(spirit, W // 2 - spirit.w // 2, 250 - spirit.h // 2)
    return cv
