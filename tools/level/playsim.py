"""A small model of the player's motion against level objects, used to prove a
level playable: key handling, gravity, the horizontal and vertical tests (with
the rule that a candidate right after an overlapping one is passed over) and
bumps. One key pass per game step. Enemies and items are left out.

This re-implements the game's own physics (gameplay/player_keys.cpp,
player_collisions.cpp, object_scan.cpp, game_step.cpp and scrolling.cpp). It
must move the player exactly as the game does: tests/tools/playsim_check.py
plays a small level in orv-sim and in this model with the same keys and
requires the same place and speed after every game step, so a change to
either fails there until the other follows.

`explore` runs a breadth-first search over the places where the player comes to
rest, trying walks and jumps (walking or running, early or late take-off, full
or cut jumps, letting go of the arrow in the air) from each of them."""

from collections import deque

VIEW_W = 640
VIEW_H = 480
MARGIN = 2          # px, shrink of both boxes in the overlap test
WALK = 4            # px per step
RUN = 6             # px per step
JUMP_DY = -18.0     # px per step at take-off
MAX_FALL = 18.0     # px per step
REST_BIN = 8        # px, rest places closer than this count as one


def _round_even(v):
    return float(round(v))  # Python rounds halves to even


class World:
    """The level's candidates (collider not 0, not object 0) in list order,
    bucketed by x for speed; the order inside a query is the list order."""

    BIN = 70

    def __init__(self, objects):
        self.objs = objects
        self.bins = {}
        self.cache = {}
        for i, o in enumerate(objects):
            if i == 0 or o["index"] == 0 or o["collider"] == 0:
                continue
            for b in range(int(o["x1"] // self.BIN), int(o["x2"] // self.BIN) + 1):
                self.bins.setdefault(b, []).append(i)

    def near(self, x0, x1):
        span = (int(x0 // self.BIN), int(x1 // self.BIN))
        found = self.cache.get(span)
        if found is None:
            found = set()
            for b in range(span[0], span[1] + 1):
                found.update(self.bins.get(b, ()))
            found = self.cache[span] = sorted(found)
        return found


def _overlap(x, y, w, h, o):
    left = max(x + MARGIN, o["x1"] + MARGIN)
    right = min(x + w - MARGIN, o["x2"] - MARGIN)
    top = max(y + MARGIN, o["y1"] + MARGIN)
    bottom = min(y + h - MARGIN, o["y2"] - MARGIN)
    return right >= left and bottom >= top


def _solid(o):
    return 1 <= o["collider"] <= 4


class Player:
    __slots__ = ("x", "y", "ox", "oy", "dx", "dy", "w", "h", "on_ground", "released", "view_x")

    def __init__(self, x, y, h):
        self.x = self.ox = float(x)
        self.y = self.oy = float(y)
        self.dx = self.dy = 0.0
        self.w, self.h = 35, h
        self.on_ground = True
        self.released = True
        self.view_x = max(0, int(x) - VIEW_W // 2)


def keys(p, right, left, run, space):
    """Key handling of one pass."""
    if right:
        p.dx = _round_even(p.dx)
        if run:
            if p.dx < RUN:
                p.dx += 1
        elif p.dx < WALK:
            p.dx += 1
        elif p.dx > WALK:
            p.dx -= 1
        p.dx = min(p.dx, RUN)
    elif left:
        p.dx = _round_even(p.dx)
        if run:
            if p.dx > -RUN:
                p.dx -= 1
        elif p.dx > -WALK:
            p.dx -= 1
        elif p.dx < -WALK:
            p.dx += 1
        p.dx = max(p.dx, -RUN)
    if not right and p.dx > 0:
        p.dx -= 0.5
    if not left and p.dx < 0:
        p.dx += 0.5
    if space and p.dy >= 0 and p.on_ground and p.released:
        p.on_ground = False
        p.released = False
        p.dy = JUMP_DY
    if not space and not p.released:
        p.released = True
        if p.dy < 0:
            p.dy /= 2


def step(world, p, bumped):
    """One game step of the player; returns False when it fell out of the view."""
    if p.x - p.view_x + p.dx <= 0:
        p.dx = 0.0
    cands = world.near(p.x - 40, p.x + p.w + 40)
    objs = world.objs
    tx = p.x + p.dx
    for i in cands:
        o = objs[i]
        if _overlap(tx, p.y, p.w, p.h, o) and _solid(o) and tx != p.ox:
            p.dx = 0.0
    p.dy = MAX_FALL if p.dy >= MAX_FALL else p.dy + 1
    p.on_ground = False
    tx, ty = p.x + p.dx, p.y + p.dy
    last = False
    for i in cands:
        if last:
            last = False
            continue
        o = objs[i]
        last = _overlap(tx, ty, p.w, p.h, o)
        if last and _solid(o):
            p.dy = 0.0
            if ty > p.oy:
                p.on_ground = True
                if ty + p.h - o["y1"] > 5:
                    p.dy = o["y1"] - p.y - p.h + 3
            if ty < p.oy:
                p.dy = 0.5
                bumped.add(i)
    p.ox, p.oy = p.x, p.y
    p.x += p.dx
    p.y += p.dy
    if p.view_x + VIEW_W / 2 < p.x:
        p.view_x = int(_round_even(p.view_x + p.dx))
    return p.y <= VIEW_H


def _at_rest(p):
    return p.on_ground and p.dx == 0 and p.dy == 0


def run_action(world, x, y, h, action, bumped, limit=600):
    """Plays one action from rest at (x, y). Returns the rest place (x, y) or
    None when the player died or never came to rest."""
    direction, run, hold, jump, cut, air_release = action
    p = Player(x, y, h)
    right, left = direction > 0, direction < 0
    airborne = False
    landed = False
    for t in range(limit):
        arrow = not landed and (t < hold if jump is None else
                                not (air_release is not None and t >= hold + air_release))
        space = jump is not None and not landed and t >= hold and (cut is None or t < hold + cut)
        keys(p, right and arrow, left and arrow, run, space)
        if not step(world, p, bumped):
            return None
        if not p.on_ground:
            airborne = True
        elif airborne or jump is None and t >= hold:
            landed = True
        if landed and _at_rest(p):
            return p.x, p.y
    return None


def actions():
    out = []
    for direction in (1, -1):
        for run in (False, True):
            for hold in (2, 5, 10, 20, 40):
                out.append((direction, run, hold, None, None, None))
            for hold in (0, 3, 6, 10):
                for cut in (None, 6):
                    for air_release in (None, 10, 16):
                        out.append((direction, run, hold, True, cut, air_release))
    return out


def settle(world, x, y, h):
    """Where a player put at (x, y) with no key held comes to rest."""
    p = Player(x, y, h)
    for _ in range(600):
        keys(p, False, False, False, False)
        if not step(world, p, set()):
            return None
        if _at_rest(p):
            return p.x, p.y
    return None


def explore(objects, start, goal_x, h=35):
    """Rest places reachable from `start` (a falling start point), the
    objects bumped on the way, and the reachable places from which no
    sequence of moves reaches x >= goal_x."""
    world = World(objects)
    first = settle(world, start[0], start[1], h)
    if first is None:
        raise RuntimeError("the player does not come to rest at its start")
    key = lambda s: (int(s[0] // REST_BIN), int(round(s[1])))
    seen = {key(first): first}
    edges = {}
    bumped = set()
    todo = deque([first])
    acts = actions()
    while todo:
        s = todo.popleft()
        k = key(s)
        edges[k] = set()
        for a in acts:
            r = run_action(world, s[0], s[1], h, a, bumped)
            if r is None:
                continue
            rk = key(r)
            edges[k].add(rk)
            if rk not in seen:
                seen[rk] = r
                todo.append(r)
    good = {k for k, s in seen.items() if s[0] >= goal_x}
    rev = {}
    for k, outs in edges.items():
        for o in outs:
            rev.setdefault(o, set()).add(k)
    frontier = list(good)
    while frontier:
        k = frontier.pop()
        for prev in rev.get(k, ()):
            if prev not in good:
                good.add(prev)
                frontier.append(prev)
    stuck = sorted(seen[k] for k in seen if k not in good)
    return dict(places=seen, bumped=bumped, stuck=stuck,
                reached_goal=any(s[0] >= goal_x for s in seen.values()))
