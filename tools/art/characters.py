"""The hero (small, big, fire, statue), the walking enemy and the mushroom."""

import numpy as np

from pixel import (Canvas, OUTLINE, blank, disc, ellipse, grow, line, mix, poly,
                   rect, rrect, shade, shift)

# Palettes: every colour of a hero look, by part.
HERO_SMALL = dict(hood=(44, 112, 222), hood_tip=(250, 210, 60), skin=(255, 204, 158),
                  tunic=(226, 62, 52), belt=(110, 62, 30), pants=(64, 56, 120),
                  boot=(118, 66, 32), eye=(30, 22, 40), trim=(250, 210, 60))
HERO_BIG = HERO_SMALL
HERO_FIRE = dict(hood=(248, 246, 238), hood_tip=(255, 96, 24), skin=(255, 204, 158),
                 tunic=(255, 150, 24), belt=(190, 30, 36), pants=(196, 34, 40),
                 boot=(96, 30, 36), eye=(30, 22, 40), trim=(255, 84, 30))
STONE = dict(hood=(150, 150, 156), hood_tip=(170, 168, 172), skin=(176, 174, 178),
             tunic=(140, 140, 148), belt=(118, 116, 124), pants=(128, 128, 136),
             boot=(110, 108, 116), eye=(80, 78, 88), trim=(164, 162, 168), cheek=(168, 166, 172))

# Leg swing per walk step: (near foot dx, far foot dx, near lift, far lift, body bob)
WALK = [(5, -5, 0, 0, 0), (1, -1, 2, 0, -1), (-5, 5, 0, 0, 0), (-1, 1, 0, 2, -1)]
STAND = (2, -2, 0, 0, 0)


def _leg(cv, hip, foot, width, pants, boot, far):
    w, h = cv.w, cv.h
    f = 0.72 if far else 1.0
    fx, fy = foot
    boot_h = 3 if h == 35 else 5
    legm = line(w, h, [hip, (fx, fy - boot_h)], width=width)
    cv.part(legm, shade(pants, f), light=None)
    bootm = rrect(w, h, fx - width // 2 - 1, fy - boot_h, fx + width // 2 + 2, fy, 1)
    bootm |= rect(w, h, fx - width // 2 - 1, fy - 1, fx + width // 2 + 2, fy)
    cv.part(bootm, shade(boot, f), light=1.3)


def _arm(cv, shoulder, hand, width, sleeve, skin, far):
    w, h = cv.w, cv.h
    f = 0.72 if far else 1.0
    armm = line(w, h, [shoulder, hand], width=width)
    cv.part(armm, shade(sleeve, f), light=None)
    cv.part(disc(w, h, hand[0], hand[1], width / 2 + 0.4), shade(skin, f), light=None)


def _head(cv, pal, x0, y0, size, b):
    """Round head in a hood whose bobbled tip flops back; face looks right."""
    w, h = cv.w, cv.h
    x1, y1 = x0 + size, y0 + size
    head = ellipse(w, h, x0, y0 + b, x1, y1 + b)
    tip = poly(w, h, [(x0 + 4, y0 + 2 + b), (x0 - 3, y0 - 1 + b), (x0 - 5, y0 + 3 + b),
                      (x0 - 2, y0 + 8 + b), (x0 + 2, y0 + 9 + b)])
    cv.part(tip, pal["hood"], light=None)
    cv.part(disc(w, h, x0 - 4, y0 + 1 + b, 2.3), pal["hood_tip"], light=None)
    cv.part(head, pal["hood"], band=2)
    face = head & ellipse(w, h, x0 + size * 0.36, y0 + size * 0.28 + b, x1 + size * 0.55, y1 + size * 0.5 + b)
    cv.part(face, pal["skin"], within=head, dark=None, light=None)
    # hood trim band along the face edge
    cv.paint(grow(face) & ~face & head & shift(head, 0, 2), pal["trim"])
    # eye (with a glint) and nose
    ex, ey = x0 + int(size * 0.70), y0 + int(size * 0.45) + b
    eh = 2 + size // 9
    cv.paint(rect(w, h, ex, ey, ex + 1, ey + eh), pal["eye"])
    cv.paint(rect(w, h, ex + 1, ey, ex + 1, ey), (255, 255, 255))
    ny = ey + eh - 1
    nose = rect(w, h, x1 - 1, ny, x1 + 1, ny + 1) & ~rect(w, h, x1 + 1, ny + 1, x1 + 1, ny + 1)
    cv.part(nose & ~head, pal["skin"], light=None, dark=None, within=~head)
    cheek = rect(w, h, ex - 3, ey + eh + 1, ex - 2, ey + eh + 1)
    cv.paint(cheek & face, pal.get("cheek", mix(pal["skin"], (240, 100, 100), 0.45)))


# Body plans for the two hero sizes.
PLAN = {
    35: dict(head=(10, 1, 15), torso=[(13, 15), (22, 15), (24, 18), (24, 25), (10, 25), (10, 18)],
             belt=(21, 22), hem=None, hip=24, foot=34, leg_w=4, shoulder=(17, 18), arm_len=6, arm_w=3,
             swing=4, badge=None),
    70: dict(head=(9, 1, 18), torso=[(12, 19), (23, 19), (26, 25), (27, 46), (8, 46), (9, 25)],
             belt=(36, 38), hem=(43, 46), hip=45, foot=69, leg_w=6, shoulder=(17, 23), arm_len=15, arm_w=5,
             swing=6, badge=(20, 28)),
}


def hero(height, pal, step):
    """The hero, 35 wide, facing right. height 35 = small, 70 = big.
    step is a WALK entry (or STAND)."""
    near_dx, far_dx, near_lift, far_lift, b = step
    p = PLAN[height]
    cv = Canvas(35, height)
    w, h = cv.w, height
    cx = 17
    k = WALK.index(step) if step in WALK else None
    arm_swing = [1, 0, -1, 0][k] * p["swing"] if k is not None else 0
    sx, sy = p["shoulder"]
    hand_y = sy + p["arm_len"] + b
    # far arm and leg, darker, behind the body
    _arm(cv, (sx - 1, sy + b), (sx - 1 - arm_swing, hand_y - abs(arm_swing) // 3), p["arm_w"],
         pal["tunic"], pal["skin"], True)
    _leg(cv, (cx - 1, p["hip"] + b), (cx - 1 + far_dx, p["foot"] - far_lift), p["leg_w"], pal["pants"],
         pal["boot"], True)
    _leg(cv, (cx + 1, p["hip"] + b), (cx + 1 + near_dx, p["foot"] - near_lift), p["leg_w"], pal["pants"],
         pal["boot"], False)
    torso = poly(w, h, [(x, y + b) for x, y in p["torso"]])
    cv.part(torso, pal["tunic"], band=2)
    y0, y1 = p["belt"]
    cv.paint(torso & rect(w, h, 0, y0 + b, w, y1 + b), pal["belt"])
    cv.paint(rect(w, h, cx + 2, y0 + b, cx + 3 + (height == 70), y1 + b), pal["trim"])
    if p["hem"]:
        hy0, hy1 = p["hem"]
        cv.paint(torso & rect(w, h, 0, hy0 + b, w, hy0 + b), pal["trim"])
        cv.paint(torso & rect(w, h, 0, hy0 + 1 + b, w, hy1 + b), shade(pal["tunic"], 0.8))
    if p["badge"]:
        bx, by = p["badge"]
        badge = poly(w, h, [(bx, by - 3 + b), (bx + 3, by + b), (bx, by + 3 + b), (bx - 3, by + b)])
        cv.part(badge, pal["trim"], light=1.4, dark=None)
    _head(cv, pal, *p["head"][:2], p["head"][2], b)
    _arm(cv, (sx + 1, sy + b), (sx + 1 + arm_swing, hand_y - abs(arm_swing) // 3), p["arm_w"],
         pal["tunic"], pal["skin"], False)
    return cv


def walk_cycle(height, pal):
    return [hero(height, pal, s) for s in WALK]


def statue():
    """The big hero standing as a stone statue: grey, cracked, mossy."""
    cv = hero(70, STONE, STAND)
    rng = np.random.default_rng(7)
    m = cv.mask() & (cv.px[:, :, :3].sum(axis=2) > 200)
    # stone speckle
    speck = m & (rng.random(m.shape) < 0.12)
    cv.px[speck, :3] = np.clip(cv.px[speck, :3].astype(int) - 18, 0, 255)
    # a couple of cracks
    for pts in ([(14, 26), (16, 31), (15, 35), (18, 40)], [(20, 6), (22, 10), (21, 13)], [(12, 52), (14, 57)]):
        cv.paint(line(35, 70, pts) & m, (86, 84, 94))
    # moss
    moss = m & (rng.random(m.shape) < 0.5) & ~shift(m, 0, 1)
    cv.paint(moss & rect(35, 70, 0, 0, 34, 40), (104, 150, 72))
    # a low plinth under the feet
    plinth = rect(35, 70, 4, 64, 30, 69)
    cv.part(plinth, (124, 122, 132), band=2)
    cv.paint(rect(35, 70, 5, 65, 29, 65), (170, 168, 178))
    cv.paint(plinth & (rng.random(m.shape) < 0.3) & rect(35, 70, 0, 66, 34, 69), (104, 150, 72))
    return cv


def enemy(step):
    """A round, grumpy walker seen from the front (never mirrored in play)."""
    cv = Canvas(35, 35)
    w, h = 35, 35
    b = 0 if step == 0 else -1
    # feet: one lifted and forward on each step
    lf_up, rf_up = (3, 0) if step == 0 else (0, 3)
    foot_c = (84, 44, 40)
    # body: a squat dome
    body_c = (150, 62, 168)
    body = ellipse(w, h, 2, 3 + b, 32, 30 + b) & rect(w, h, 0, 0, 34, 27 + b)
    body |= rrect(w, h, 4, 18 + b, 30, 29 + b, 5)
    cv.part(body, body_c, band=2)
    # belly
    belly = ellipse(w, h, 9, 18 + b, 25, 32 + b) & body
    cv.part(belly, (236, 196, 150), within=body, light=None, dark=None)
    cv.part(ellipse(w, h, 4, 29 - lf_up, 14, 34 - lf_up), foot_c, light=1.4)
    cv.part(ellipse(w, h, 20, 29 - rf_up, 30, 34 - rf_up), foot_c, light=1.4)
    # spots on the dome
    for sx, sy in ((8, 8), (25, 7), (17, 5)):
        cv.paint(disc(w, h, sx, sy + b, 1.6) & body, shade(body_c, 1.3))
    # eyes with angry brows
    for ex in (11, 23):
        eye = ellipse(w, h, ex - 3, 11 + b, ex + 3, 18 + b)
        cv.part(eye, (255, 255, 255), light=None, dark=None)
        cv.paint(rect(w, h, ex - 1 + (1 if ex < 17 else -1), 14 + b, ex + (1 if ex < 17 else -1), 17 + b), OUTLINE)
    cv.paint(line(w, h, [(7, 9 + b), (14, 12 + b)], 2), OUTLINE)
    cv.paint(line(w, h, [(20, 12 + b), (27, 9 + b)], 2), OUTLINE)
    # mouth with two small fangs
    cv.paint(rect(w, h, 13, 22 + b, 21, 23 + b), OUTLINE)
    cv.paint(rect(w, h, 14, 24 + b, 14, 24 + b) | rect(w, h, 20, 24 + b, 20, 24 + b), (255, 255, 255))
    return cv


def mushroom(bob):
    """A friendly mushroom with a face; bob lifts it by pixels."""
    cv = Canvas(35, 35)
    w, h = 35, 35
    y = -bob
    stem_c = (250, 232, 196)
    stem = rrect(w, h, 9, 16 + y, 25, 33, 4)
    cv.part(stem, stem_c, band=2)
    cap_c = (232, 70, 140)
    cap = ellipse(w, h, 1, 1 + y, 33, 27 + y) & rect(w, h, 0, 0, 34, 19 + y)
    cap |= rrect(w, h, 1, 12 + y, 33, 20 + y, 3)
    cv.part(cap, cap_c, band=2)
    for sx, sy, r in ((9, 8, 3.2), (23, 7, 2.6), (17, 3, 1.8), (28, 14, 1.8), (5, 15, 1.6)):
        cv.paint(disc(w, h, sx, sy + y, r) & cap, (255, 240, 170))
    # face on the stem
    for ex in (14, 20):
        cv.paint(rect(w, h, ex, 23 + y, ex + 1, 26 + y), OUTLINE)
        cv.paint(rect(w, h, ex, 23 + y, ex, 23 + y), (255, 255, 255))
    cv.paint(rect(w, h, 16, 29 + y, 18, 29 + y) | rect(w, h, 15, 28 + y, 15, 28 + y) | rect(w, h, 19, 28 + y, 19, 28 + y),
             OUTLINE)
    cv.paint(rect(w, h, 11, 27 + y, 12, 27 + y) | rect(w, h, 22, 27 + y, 23, 27 + y), (246, 150, 150))
    return cv
