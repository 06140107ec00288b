#!/usr/bin/python3
"""Checks assets/ against the image contract: counts, sizes, modes and the
alpha facts. Prints problems and exits 1 if there are any.

    tools/art/check_art.py [ASSETS_DIR]"""

import os
import sys

import numpy as np
from PIL import Image

T, TT = (35, 35), (35, 70)
SIZES = {
    "Tiles": [TT, T, T, T, T, (70, 140), (105, 70), (175, 70), (105, 70), (145, 350), (210, 105), (35, 280), T, T, T],
    "Anims": [T] * 4 + [TT] * 4 + [T] * 5 + [T] * 5 + [T] + [T] * 3 + [T] * 5 + [T] * 4 + [TT] + [(75, 480)]
             + [T] * 5 + [TT] * 4 + [T] * 5 + [(10, 10)] * 5 + [T] * 2,
    "MenuGFX": [(10, 10)] + [(250, 50)] * 6 + [(10, 10)],
    "GUIBits": [(160, 20)],
    "BricksAnim": [T],
}
PICTURES = ["Image1", "Image2", "Image3", "DeathBack"]
FULL = [("Tiles", i) for i in (1, 2, 3, 4, 10, 11, 12, 14)] + [("Anims", 18)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    bad = []
    for name, sizes in SIZES.items():
        d = os.path.join(root, name)
        files = sorted(f for f in os.listdir(d) if f.endswith(".png"))
        want = ["%02d.png" % i for i in range(len(sizes))]
        if files != want:
            bad.append("%s: files %s, want %s" % (name, files, want))
        for i, size in enumerate(sizes):
            p = os.path.join(d, "%02d.png" % i)
            if not os.path.exists(p):
                continue
            img = Image.open(p)
            if img.mode != "RGBA" or img.size != size:
                bad.append("%s %d: %s %s, want RGBA %s" % (name, i, img.mode, img.size, size))
                continue
            a = np.array(img)[:, :, 3]
            if (name, i) in FULL and a.min() != 255:
                bad.append("%s %d: not fully opaque" % (name, i))
            if (name, i) == ("Anims", 26) and a.max() != 0:
                bad.append("Anims 26: not fully transparent")
            if (name, i) != ("Anims", 26) and a.max() == 0:
                bad.append("%s %d: empty" % (name, i))
    for name in PICTURES:
        img = Image.open(os.path.join(root, "Pictures", name + ".png"))
        if img.mode != "RGB" or img.size != (640, 480):
            bad.append("%s: %s %s, want RGB (640, 480)" % (name, img.mode, img.size))
    for b in bad:
        print(b)
    print("ok" if not bad else "%d problem(s)" % len(bad))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
