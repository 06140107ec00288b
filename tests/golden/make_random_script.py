#!/usr/bin/env python3
"""Writes the seeded random input script of the level1_random golden run:
20,000 passes of play on Level 1 with random running, turning, jumps and
throws, the title menu driven back into a new game after every game over, and
a few losses of the window focus.

The generator is its own xorshift, so the same seed gives the same script on
every Python. The script is committed; run this again only to change it (and
then record the golden trace anew, see README.md).

    make_random_script.py [--seed N] [OUT]
"""

import argparse
import os

PASSES = 20000

# Windows virtual-key codes.
RETURN, SPACE, LEFT, UP, RIGHT, DOWN = 13, 32, 37, 38, 39, 40
RUN_KEYS = (9, 162, 163, 87)  # TAB, left and right CTRL, W


class XorShift:
    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def chance(self, percent):
        return self.below(100) < percent


def menu_drive(rng, at, actions):
    """Brings the menu's highlight to New Game (Up held three passes) and
    presses Return; sometimes tries Setup first, which does nothing. Returns
    the pass after the last action."""
    def press(key, held):
        nonlocal at
        actions.append((at, f"key down {key}"))
        actions.append((at + held, f"key up {key}"))
        at += held + 1

    press(UP, 3)
    if rng.chance(30):
        press(DOWN, 1)
        press(RETURN, 2)
        press(UP, 3)
    press(RETURN, 2)
    return at


def generate(seed):
    rng = XorShift(seed)
    actions = []
    held = set()

    def hold(at, keys):
        for key in sorted(held - keys):
            actions.append((at, f"key up {key}"))
        for key in sorted(keys - held):
            actions.append((at, f"key down {key}"))
        held.clear()
        held.update(keys)

    # The menu is driven at fixed points; play fills the time between.
    menu_at = 0
    at = 0
    while at < PASSES:
        if at >= menu_at:
            hold(at, set())
            at = menu_drive(rng, at, actions)
            menu_at = at + 250 + rng.below(350)
            continue
        length = min(5 + rng.below(150), menu_at - at)
        keys = set()
        direction = rng.below(100)
        if direction < 65:
            keys.add(RIGHT)
        elif direction < 80:
            keys.add(LEFT)
        if rng.chance(35):
            keys.add(RUN_KEYS[rng.below(len(RUN_KEYS))])
        hold(at, keys)
        # Jumps of every height within the segment: SPACE held 1 to 25 passes.
        free = at  # the first pass SPACE is up again
        for _ in range(rng.below(4)):
            if free >= at + length:
                break
            start = free + rng.below(at + length - free)
            up = min(start + 1 + rng.below(25), at + length)
            actions.append((start, f"key down {SPACE}"))
            actions.append((up, f"key up {SPACE}"))
            free = up + 1
        # Down on its own only moves the menu's highlight (never before a Return).
        if rng.chance(10) and at + length < menu_at - 10:
            actions.append((at + length - 1, f"key down {DOWN}"))
            actions.append((at + length, f"key up {DOWN}"))
        if rng.chance(3) and at + length + 70 < menu_at:
            away = at + length
            actions.append((away, "focus lost"))
            actions.append((away + 5 + rng.below(60), "focus back"))
            held.clear()  # the platform lets go of every key with the focus
        at += length
    hold(PASSES - 1, set())
    actions = [a for a in actions if a[0] < PASSES]
    # Stable: actions of one pass keep the order they were made in.
    actions.sort(key=lambda a: a[0])
    return actions


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=10)
    parser.add_argument("out", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts",
                                             "level1_random.txt"))
    args = parser.parse_args()
    lines = [
        f"# Level 1 played by random input: written by make_random_script.py --seed {args.seed}.",
        "# Do not edit by hand; change the generator and record the golden trace anew.",
        f"# options: --passes {PASSES} --seed 7",
        "# expect: You Have Perished!",
    ]
    lines += [f"{at} {action}" for at, action in generate(args.seed)]
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
