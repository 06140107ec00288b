"""Level pieces: ground, bricks, boxes, blocks, pipe, scenery and markers."""

import numpy as np

from pixel import (Canvas, OUTLINE, bayer, blank, despike, disc, ellipse, grow, line, mix,
                   poly, rect, rrect, shade, shift, shrink, text_mask)

T = 35
BRICK = (206, 98, 48)
MORTAR = (74, 34, 26)
GOLD = (246, 186, 40)
STONE = (142, 150, 170)


EARTH = (150, 92, 52)


def _earth(depth):
    """An earth tile whose top lies `depth` px below the ground's surface. The
    texture is one smooth field that runs on downwards from tile to tile, so a
    tile joins the one above it without a seam; it repeats side by side."""
    cv = Canvas(T, T, EARTH + (255,))
    yy, xx = np.mgrid[depth:depth + T, 0:T]
    field = 0.5 + 0.25 * np.sin(xx * 2 * np.pi / 35 * 2 + yy * 0.35) + 0.2 * np.sin(yy * 2 * np.pi / 35 * 3)
    cv.paint(field > bayer(T, depth + T)[depth:] + 0.35, shade(EARTH, 0.86))
    return cv


def _pebbles(cv, pebbles):
    """Pebbles kept inside the tile, so its edges match its neighbours'."""
    for x0, y0, x1, y1, c in pebbles:
        cv.part(ellipse(T, T, x0, y0, x1, y1), c, outline=shade(EARTH, 0.6), light=1.3, dark=0.75)


def ground():
    """Earth with a grass top: the surface row of the ground. Repeats side by
    side; the Earth tile goes under it."""
    cv = _earth(0)
    yy, xx = np.mgrid[0:T, 0:T]
    _pebbles(cv, ((5, 17, 10, 20, (178, 160, 140)), (22, 25, 28, 29, (160, 140, 122)),
                  (13, 30, 15, 31, (186, 170, 150)), (28, 14, 30, 15, (170, 150, 130))))
    # a root and a worm hole
    cv.paint(line(T, T, [(16, 11), (18, 16), (17, 21)], 1), shade(EARTH, 0.7))
    cv.paint(rect(T, T, 3, 27, 4, 27) | rect(T, T, 31, 31, 32, 31), shade(EARTH, 0.55))
    # grass cap with a wavy lower edge (period 35, seamless)
    grass = (92, 196, 64)
    edge = 7 + np.round(1.6 * np.sin(np.arange(T) * 2 * np.pi / 35 * 3)).astype(int)
    gm = yy <= edge[None, :]
    cv.paint(grow(gm) & ~gm & (yy > 2), shade(EARTH, 0.55))
    cv.paint(gm, grass)
    cv.paint(gm & (yy == edge[None, :]), shade(grass, 0.7))
    cv.paint(gm & (yy == 0), shade(grass, 1.35))
    # blades of lighter grass
    for x in range(1, T, 4):
        cv.paint(rect(T, T, x, 2 + (x * 7) % 3, x, 3 + (x * 7) % 3), shade(grass, 1.3))
    return cv


def earth():
    """The deeper ground under a Ground tile: the same earth running on from
    its bottom edge, with no grass, so the two rows read as one ground. Other
    pebbles than the Ground tile's, so the rows do not look copied."""
    cv = _earth(T)
    _pebbles(cv, ((24, 4, 29, 7, (170, 152, 132)), (6, 12, 8, 13, (184, 168, 148)),
                  (15, 21, 21, 25, (160, 140, 122)), (29, 24, 31, 25, (176, 158, 138))))
    cv.paint(line(T, T, [(9, 1), (8, 5), (10, 9)], 1), shade(EARTH, 0.7))    # a root
    cv.paint(rect(T, T, 27, 13, 28, 13) | rect(T, T, 4, 30, 5, 30), shade(EARTH, 0.55))
    return cv


def brick(c=BRICK):
    """Running-bond bricks with dark mortar on the bottom/right seams."""
    cv = Canvas(T, T, MORTAR + (255,))
    rows = [(0, 7), (9, 16), (18, 25), (27, 33)]
    for i, (y0, y1) in enumerate(rows):
        cuts = [(0, 16), (18, 33)] if i % 2 == 0 else [(-9, 7), (9, 25), (27, 42)]
        for x0, x1 in cuts:
            m = rect(T, T, x0, y0, x1, y1)
            cv.paint(m, c)
            top = rect(T, T, x0, y0, x1, y0) & m
            left = rect(T, T, x0, y0, x0, y1) & m
            bot = rect(T, T, x0, y1, x1, y1) & m
            cv.paint(bot | (rect(T, T, x1, y0, x1, y1) & m), shade(c, 0.75))
            cv.paint(top | left, shade(c, 1.3))
    # mortar seams: rows end at 8, 17, 26, 34
    cv.px[34, :, :3] = MORTAR
    # a few chips
    for x, y in ((5, 3), (24, 13), (12, 22), (30, 30)):
        cv.paint(rect(T, T, x, y, x + 1, y), shade(c, 0.8))
    return cv


def _star(w, h, cx, cy, r1, r2):
    pts = []
    for k in range(8):
        ang = -np.pi / 2 + k * np.pi / 4
        r = r1 if k % 2 == 0 else r2
        pts.append((cx + r * np.cos(ang), cy + r * np.sin(ang)))
    return poly(w, h, pts)


def box(base=GOLD, shine=None, used=False, glint=0.0):
    """The item box: a golden box with a four-point spark. shine is the
    x position of a diagonal light band (None for none). used dulls it."""
    cv = Canvas(T, T, OUTLINE + (255,))
    face = rect(T, T, 1, 1, 33, 33)
    cv.paint(face, base)
    cv.paint(rect(T, T, 1, 1, 33, 2) | rect(T, T, 1, 1, 2, 33), shade(base, 1.35))
    cv.paint(rect(T, T, 1, 32, 33, 33) | rect(T, T, 32, 1, 33, 33), shade(base, 0.7))
    for x, y in ((4, 4), (29, 4), (4, 29), (29, 29)):
        cv.paint(rect(T, T, x, y, x + 1, y + 1), shade(base, 0.55))
        cv.paint(rect(T, T, x, y, x, y), shade(base, 1.5))
    star = _star(T, T, 17, 17, 11, 3.5)
    if used:
        cv.paint(star, shade(base, 0.62))
        cv.paint(star & ~shift(star, 0, 1), shade(base, 0.45))
        cv.paint(star & ~shift(star, 0, -1), shade(base, 1.15))
    else:
        cv.paint(shift(star, 1, 1) & ~star, shade(base, 0.6))
        cv.paint(star, (255, 252, 230))
        cv.paint(_star(T, T, 17, 17, 6, 2), (255, 255, 255))
    if shine is not None:
        yy, xx = np.mgrid[0:T, 0:T]
        d = xx + yy - shine
        band = (np.abs(d) <= 2) & face
        px = cv.px[band, :3].astype(int)
        cv.px[band, :3] = np.clip(px + (255 - px) * 0.6, 0, 255).astype(np.uint8)
        band2 = (np.abs(d - 6) <= 0) & face
        px = cv.px[band2, :3].astype(int)
        cv.px[band2, :3] = np.clip(px + (255 - px) * 0.45, 0, 255).astype(np.uint8)
    if glint > 0:
        g = Canvas(T, T)
        sm = _star(T, T, 27, 7, 6 * glint, 1.2)
        g.paint(sm, (255, 255, 255))
        cv.blit(g, 0, 0)
    return cv


USED = (168, 120, 72)


def used_box(flash=0.0):
    base = mix(USED, (250, 220, 150), flash)
    return box(base, used=True)


def block():
    """Hard block: riveted bluish stone plate with a bevel."""
    cv = Canvas(T, T, OUTLINE + (255,))
    c = STONE
    cv.paint(rect(T, T, 1, 1, 33, 33), c)
    for k in range(3):
        cv.paint(rect(T, T, 1 + k, 1 + k, 33 - k, 1 + k) | rect(T, T, 1 + k, 1 + k, 1 + k, 33 - k), shade(c, 1.35 - k * 0.08))
        cv.paint(rect(T, T, 1 + k, 33 - k, 33 - k, 33 - k) | rect(T, T, 33 - k, 1 + k, 33 - k, 33 - k), shade(c, 0.62 + k * 0.08))
    inner = rect(T, T, 5, 5, 29, 29)
    cv.paint(inner & (bayer(T, T) < 0.18), shade(c, 0.9))
    for x, y in ((7, 7), (26, 7), (7, 26), (26, 26)):
        m = disc(T, T, x + 0.5, y + 0.5, 1.9)
        cv.part(m, (206, 212, 226), outline=shade(c, 0.55), light=1.3, dark=0.7)
    cv.paint(line(T, T, [(12, 17), (22, 17)], 1) | line(T, T, [(17, 12), (17, 22)], 1), shade(c, 0.7))
    cv.paint(line(T, T, [(12, 18), (22, 18)], 1) | line(T, T, [(18, 12), (18, 22)], 1), shade(c, 1.2))
    return cv


def pipe():
    w, h = 70, 140
    cv = Canvas(w, h)
    green = (64, 178, 72)

    def body(x0, x1, y0, y1):
        m = rect(w, h, x0, y0, x1, y1)
        cv.paint(grow(m) & ~m, OUTLINE)
        cv.paint(m, green)
        span = x1 - x0
        for x in range(x0, x1 + 1):
            t = (x - x0) / span
            if t < 0.12:
                col = shade(green, 0.8)
            elif t < 0.22:
                col = shade(green, 1.45)
            elif t < 0.3:
                col = shade(green, 1.2)
            elif t > 0.85:
                col = shade(green, 0.55)
            elif t > 0.7:
                col = shade(green, 0.72)
            else:
                col = green
            cv.paint(m & rect(w, h, x, 0, x, h), col)
    body(5, 64, 26, 139)
    body(1, 68, 1, 26)
    cv.paint(rect(w, h, 1, 27, 68, 28) & ~rect(w, h, 0, 0, 4, h) & ~rect(w, h, 65, 0, w, h), shade(green, 0.4))
    cv.paint(rect(w, h, 0, 26, 69, 26), OUTLINE)
    return cv


SKY_HAZE = (178, 212, 242)   # the backdrop's sky low over the hills


def scenery(cv, grey=0.3, haze=0.18):
    """Pushes a decoration back behind the pieces one stands on: its colours
    lose part of their saturation and take some of the sky's haze. Painted
    with soft outlines of their own colour, not the dark OUTLINE of solids."""
    px = cv.px[:, :, :3].astype(float)
    lum = (px @ np.array([0.299, 0.587, 0.114]))[..., None]
    px += (lum - px) * grey
    px += (np.array(SKY_HAZE, float) - px) * haze
    cv.px[:, :, :3] = np.round(px).astype(np.uint8)
    return cv


def _blobs(w, h, blobs):
    m = blank(w, h)
    for x, y, r in blobs:
        m |= disc(w, h, x, y, r)
    return m


def bush():
    """A round three-lobed bush with leaf marks and a few flowers."""
    w, h = 105, 70
    cv = Canvas(w, h)
    c = (58, 170, 60)
    lobes = [(20, 50, 19), (50, 34, 28), (82, 44, 22), (94, 56, 11), (10, 58, 10)]
    m = despike(_blobs(w, h, lobes))   # down to the bottom row: no outline along the ground
    cv.part(m, c, outline=shade(c, 0.6), band=3)
    for x, y, r in lobes:
        lm = disc(w, h, x, y, r) & m
        cv.paint(lm & ~shift(lm, -2, -3) & shift(m, 0, -3), shade(c, 0.8))
        cv.paint(disc(w, h, x - r * 0.35, y - r * 0.4, r * 0.3) & m, shade(c, 1.22))
    rng = np.random.default_rng(8)
    for _ in range(26):
        x, y = int(rng.integers(8, 98)), int(rng.integers(14, 62))
        if m[y, x] and m[y + 2, x + 2]:
            cv.paint(rect(w, h, x, y, x + 1, y) | rect(w, h, x + 2, y + 1, x + 2, y + 1), shade(c, 0.72))
    for x, y, col in ((34, 30, (255, 255, 255)), (62, 22, (255, 214, 90)), (80, 40, (255, 255, 255)),
                      (22, 48, (255, 160, 190)), (52, 52, (255, 214, 90))):
        cv.paint(rect(w, h, x - 1, y, x + 1, y) | rect(w, h, x, y - 1, x, y + 1), col)
        cv.paint(rect(w, h, x, y, x, y), (240, 120, 40))
    return scenery(cv)


def hill():
    """A big grassy hill with lit left slope, tufts and a few flowers."""
    w, h = 175, 70
    cv = Canvas(w, h)
    c = (96, 188, 84)
    yy, xx = np.mgrid[0:h, 0:w]
    top = 5 + 64 * np.abs((xx - 87) / 88.0) ** 2.2
    m = yy >= top                      # down to the bottom row: no outline along the ground
    cv.part(m, c, outline=shade(c, 0.62), band=2)
    cv.paint(m & (xx > 87 + (yy - 5) * 0.9) & ~(~shift(m, 0, 1)), shade(c, 0.86))
    cv.paint(m & (yy < top + 4) & (xx < 87) & ~(~shift(m, 0, 1)), shade(c, 1.18))
    rng = np.random.default_rng(17)
    for _ in range(16):
        x = int(rng.integers(25, 150))
        y = int(rng.integers(int(top[0, x]) + 8, 64))
        cv.paint(rect(w, h, x, y, x, y + 1) | rect(w, h, x + 2, y - 1, x + 2, y + 1) | rect(w, h, x + 4, y, x + 4, y + 1),
                 shade(c, 0.72))
    for x, y, col in ((60, 40, (255, 240, 120)), (110, 48, (255, 255, 255)), (86, 28, (255, 170, 200)),
                      (40, 58, (255, 255, 255)), (135, 60, (255, 240, 120))):
        cv.paint(rect(w, h, x - 1, y, x + 1, y) | rect(w, h, x, y - 1, x, y + 1), col)
        cv.paint(rect(w, h, x, y, x, y), (240, 140, 40))
    return scenery(cv)


def cloud():
    w, h = 105, 70
    cv = Canvas(w, h)
    m = _blobs(w, h, [(24, 42, 16), (48, 30, 22), (74, 36, 18), (88, 46, 12), (14, 50, 10)]) & rect(w, h, 0, 0, w, 56)
    m = despike(m | rrect(w, h, 6, 40, 98, 56, 8))
    cv.part(m, (252, 252, 255), outline=(150, 178, 222), light=None, dark=None)
    cv.paint(m & ~shift(m, 0, -4), (200, 220, 246))
    cv.paint(m & ~shift(m, 0, -2), (178, 202, 238))
    return scenery(cv)


def tree():
    """Tall tree: a thick trunk with roots and a canopy of leaf clumps."""
    w, h = 145, 350
    cv = Canvas(w, h)
    bark = (128, 82, 46)
    trunk = poly(w, h, [(56, 349), (60, 300), (62, 220), (61, 150), (85, 150), (84, 220), (86, 300), (90, 349)])
    trunk |= poly(w, h, [(40, 349), (58, 322), (64, 349)]) | poly(w, h, [(84, 322), (106, 349), (82, 349)])
    trunk |= line(w, h, [(74, 196), (108, 150)], 8) | line(w, h, [(70, 212), (36, 168)], 8)
    cv.part(trunk, bark, outline=shade(bark, 0.55), band=4)
    yy, xx = np.mgrid[0:h, 0:w]
    grain = trunk & (((xx * 3 + (yy // 11) * 5) % 9) == 0) & ((yy % 11) < 7)
    cv.paint(grain & shrink(shrink(trunk)), shade(bark, 0.72))
    knot = ellipse(w, h, 66, 262, 74, 274)
    cv.part(knot, (60, 36, 24), outline=shade(bark, 0.6), light=None, dark=None)
    leaf = (56, 156, 64)
    clumps = [(72, 30, 24, 0.8), (38, 70, 28, 0.82), (106, 68, 30, 0.82), (24, 118, 22, 0.8), (120, 116, 22, 0.8),
              (52, 146, 26, 0.86), (94, 146, 26, 0.86), (72, 112, 34, 0.95), (46, 36, 18, 0.9), (100, 34, 18, 0.9),
              (72, 62, 30, 1.0), (40, 104, 22, 1.0), (104, 104, 22, 1.0), (72, 150, 20, 0.95)]
    canopy = blank(w, h)
    for x, y, r, f in clumps:
        canopy |= disc(w, h, x, y, r)
    canopy = despike(canopy)
    cv.part(canopy, shade(leaf, 0.8), outline=shade(leaf, 0.5), light=None, dark=None)
    for x, y, r, f in clumps:
        m = disc(w, h, x, y, r) & canopy
        c = shade(leaf, f)
        cv.paint(m, c)
        cv.paint(m & (~shift(m, -2, -3) | ~shift(m, -1, -1)), shade(c, 0.72))
        cv.paint(disc(w, h, x - r * 0.3, y - r * 0.35, r * 0.45) & m & (bayer(w, h) < 0.5), shade(c, 1.18))
        cv.paint(disc(w, h, x - r * 0.38, y - r * 0.45, r * 0.2) & m, shade(c, 1.35))
    for x, y in ((50, 60), (96, 58), (80, 118), (40, 110), (112, 100), (62, 88), (30, 130), (104, 140)):
        cv.part(disc(w, h, x, y, 2.8), (232, 70, 56), outline=(150, 60, 50), light=1.5)
        cv.paint(rect(w, h, x - 1, y - 1, x - 1, y - 1), (255, 220, 210))
    return scenery(cv)


def castle():
    """Small castle filling its whole frame: towers, keep, gate and banner.
    Gaps between merlons show the shadowed inner wall, so no pixel is empty."""
    w, h = 210, 105
    wall = (204, 186, 154)
    cv = Canvas(w, h, (0, 0, 0, 255))
    yy, xx = np.mgrid[0:h, 0:w]

    def masonry(m, c, off=0):
        cv.paint(m, c)
        rows = (((yy + off) % 9) == 8) & m
        cols = (((xx + ((yy + off) // 9) * 6) % 12) == 11) & m
        cv.paint(rows | cols, shade(c, 0.76))
        cv.paint(m & (((yy + off) % 9) == 0) & ~cols, shade(c, 1.12))

    def crenellated(x0, x1, top, mh, mw, gap):
        m = rect(w, h, x0, top + mh, x1, h)
        x = x0
        while x <= x1:
            m |= rect(w, h, x, top, min(x + mw - 1, x1), top + mh)
            x += mw + gap
        return m

    def structure(m, c, off=0):
        masonry(m, c, off)
        cv.paint(m & ~shift(m, 0, -1) & ~shift(m, 0, 1), c)
        cv.paint(grow(m) & ~m, OUTLINE)
        cv.paint(m & ~shift(m, 0, 1), shade(c, 1.3))

    masonry(rect(w, h, 0, 0, w, h), shade(wall, 0.42), 3)
    structure(crenellated(0, 209, 28, 6, 6, 5), wall)
    for x0, x1 in ((0, 46), (163, 209)):
        structure(crenellated(x0, x1, 3, 8, 7, 6), shade(wall, 1.06), 4)
        for wy in (26, 54):
            win = rrect(w, h, (x0 + x1) // 2 - 4, wy, (x0 + x1) // 2 + 4, wy + 14, 4)
            cv.part(win, (40, 30, 52), light=None, dark=None)
            cv.paint(rrect(w, h, (x0 + x1) // 2 - 2, wy + 2, (x0 + x1) // 2 + 2, wy + 7, 2), (255, 208, 90))
    structure(crenellated(64, 145, 16, 7, 8, 6), shade(wall, 1.12), 7)
    # gate with planks and a stone arch
    arch = rrect(w, h, 82, 54, 127, 110, 22)
    cv.part(arch, shade(wall, 0.8), light=None, dark=None)
    gate = rrect(w, h, 87, 59, 122, 110, 17)
    cv.paint(grow(gate) & ~gate, OUTLINE)
    cv.paint(gate, (92, 56, 34))
    for x in range(90, 122, 6):
        cv.paint(rect(w, h, x, 58, x, h) & gate, (60, 36, 24))
        cv.paint(rect(w, h, x + 1, 58, x + 1, h) & gate, (128, 84, 50))
    cv.paint(rect(w, h, 87, 75, 122, 76) & gate, (60, 46, 46))
    cv.paint(rect(w, h, 87, 92, 122, 93) & gate, (60, 46, 46))
    # banner on the keep
    ban = rect(w, h, 99, 28, 110, 46) | poly(w, h, [(99, 46), (104.5, 51), (110, 46)])
    cv.part(ban, (214, 44, 60), light=1.2)
    cv.paint(_star(w, h, 104.5, 37, 4.5, 1.5), (255, 214, 70))
    cv.paint(rect(w, h, 97, 26, 112, 27), OUTLINE)
    # flag on a pole above the keep
    cv.paint(rect(w, h, 104, 0, 105, 16), OUTLINE)
    cv.paint(poly(w, h, [(106, 1), (118, 5), (106, 9)]), (240, 200, 60))
    return cv


def column():
    """Stone column with capital and base; fills its frame."""
    w, h = 35, 280
    cv = Canvas(w, h, OUTLINE + (255,))
    c = (196, 190, 180)
    shaft = rect(w, h, 1, 16, 33, 263)
    cv.paint(shaft, c)
    for x, f in ((1, 1.3), (2, 1.2), (8, 0.78), (9, 0.7), (16, 1.15), (17, 0.78), (18, 0.7), (25, 1.15),
                 (26, 0.78), (27, 0.7), (31, 0.72), (32, 0.65), (33, 0.6)):
        cv.paint(shaft & rect(w, h, x, 0, x, h), shade(c, f))
    for y0, y1 in ((0, 7), (8, 15), (264, 271), (272, 279)):
        m = rect(w, h, 0, y0, 34, y1)
        cv.paint(m, shade(c, 1.05))
        cv.paint(rect(w, h, 0, y0, 34, y0), OUTLINE)
        cv.paint(rect(w, h, 1, y0 + 1, 33, y0 + 1), shade(c, 1.35))
        cv.paint(rect(w, h, 1, y1 - 1, 33, y1 - 1), shade(c, 0.72))
        cv.paint(rect(w, h, 0, y0, 0, y1) | rect(w, h, 34, y0, 34, y1), OUTLINE)
    cv.paint(rect(w, h, 0, 15, 34, 15) | rect(w, h, 0, 263, 34, 263) | rect(w, h, 0, 279, 34, 279), OUTLINE)
    # weathering
    rng = np.random.default_rng(5)
    spots = shaft & (rng.random((h, w)) < 0.03)
    cv.paint(spots, shade(c, 0.85))
    return cv


def enemy_marker(enemy_cv):
    """Enemy start: the enemy on a striped red marker plate (opaque)."""
    cv = Canvas(T, T, (250, 214, 208, 255))
    yy, xx = np.mgrid[0:T, 0:T]
    cv.paint(((xx + yy) // 4) % 2 == 0, (244, 186, 178))
    border = rect(T, T, 0, 0, 34, 34) & ~rect(T, T, 2, 2, 32, 32)
    cv.paint(border, (210, 40, 50))
    cv.paint(border & (((xx + yy) // 3) % 2 == 0), (255, 240, 240))
    cv.paint(rect(T, T, 0, 0, 34, 0) | rect(T, T, 0, 34, 34, 34) | rect(T, T, 0, 0, 0, 34) | rect(T, T, 34, 0, 34, 34),
             OUTLINE)
    small = enemy_cv.image().resize((27, 27), 0)
    from pixel import from_image
    cv.blit(from_image(small), 4, 5)
    return cv


def statue_marker(statue_small):
    """A small statue icon: the small hero in stone on a plinth."""
    cv = Canvas(T, T)
    cv.blit(statue_small, 0, 0)
    plinth = rect(T, T, 6, 30, 28, 34)
    cv.part(plinth & rect(T, T, 0, 0, 34, 33), (124, 122, 132), band=2)
    cv.paint(rect(T, T, 7, 31, 27, 31), (170, 168, 178))
    cv.paint(rect(T, T, 5, 34, 29, 34), OUTLINE)
    return cv


def start_marker(player_cv):
    """Player start: the standing small hero under a 'S' start pennant.
    The player also shows this picture when a level starts, so the hero
    is fully opaque; the pennant above is lighter (translucent)."""
    w, h = 35, 70
    cv = Canvas(w, h)
    cv.blit(player_cv, 0, 35)
    flag = Canvas(w, h)
    pole = rect(w, h, 4, 3, 5, 33)
    flag.part(pole, (230, 230, 240), light=None)
    pennant = poly(w, h, [(6, 3), (30, 9), (6, 17)])
    flag.part(pennant, (70, 200, 120))
    flag.paint(text_mask(w, h, "S", 11, 11, 10, anchor="lm") & pennant, (255, 255, 255))
    flag.part(disc(w, h, 4.5, 2, 1.8), (255, 214, 70), light=None)
    flag.px[:, :, 3] = (flag.px[:, :, 3].astype(int) * 200 // 255).astype(np.uint8)
    cv.blit(flag, 0, 0)
    return cv
