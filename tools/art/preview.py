#!/usr/bin/python3
"""Review pictures of the art: a contact sheet of every image (list and
index, scaled 2x, on a checkerboard) and a mock play frame.

    tools/art/preview.py [ASSETS_DIR] [OUT_DIR]"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LISTS = ["Tiles", "Anims", "MenuGFX", "GUIBits", "BricksAnim"]


def load(root, name, i):
    return Image.open(os.path.join(root, name, "%02d.png" % i)).convert("RGBA")


def checker(w, h, a=(150, 150, 160), b=(190, 190, 200), s=8):
    img = Image.new("RGBA", (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range((y // s % 2) * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=b + (255,))
    return img


def sheet(root, out, scale=2, width=1500):
    font = ImageFont.truetype(FONT, 12)
    cells = []
    for name in LISTS:
        n = len([f for f in os.listdir(os.path.join(root, name)) if f.endswith(".png")])
        for i in range(n):
            img = load(root, name, i)
            if name == "Anims" and i == 32:
                img = img.crop((0, 0, 75, 240))  # the beam, top half
            cells.append(("%s %d" % (name, i), img))
    for p in ("Image1", "Image2", "Image3", "DeathBack"):
        cells.append((p, Image.open(os.path.join(root, "Pictures", p + ".png")).convert("RGBA").resize((320, 240))))
    # shelf packing
    x = y = 0
    row_h = 0
    placed = []
    for label, img in cells:
        w, h = max(img.width * scale + 8, 78), img.height * scale + 22
        if label in ("Image1", "Image2", "Image3", "DeathBack"):
            w, h = img.width + 8, img.height + 22
        if x + w > width:
            x, y, row_h = 0, y + row_h, 0
        placed.append((label, img, x, y, w, h))
        x += w
        row_h = max(row_h, h)
    out_img = Image.new("RGBA", (width, y + row_h), (60, 60, 70, 255))
    d = ImageDraw.Draw(out_img)
    for label, img, x, y, w, h in placed:
        s = 1 if label in ("Image1", "Image2", "Image3", "DeathBack") else scale
        big = img.resize((img.width * s, img.height * s), Image.NEAREST)
        bg = checker(big.width, big.height)
        bg.alpha_composite(big)
        out_img.paste(bg, (x + 4, y + 18))
        d.text((x + 4, y + 3), label, fill=(255, 255, 255), font=font)
    out_img.convert("RGB").save(out)


def mock_frame(root, out):
    """Backdrop, a ground row with a pit, objects, the player and an enemy, HUD."""
    frame = Image.open(os.path.join(root, "Pictures", "Image1.png")).convert("RGBA")

    def put(name, i, x, y):
        frame.alpha_composite(load(root, name, i), (x, y))
    put("Tiles", 7, 20, 340)      # hill
    put("Tiles", 8, 300, 60)      # cloud
    put("Tiles", 9, 520, 60)      # tree
    put("Tiles", 6, 150, 340)     # bush
    for c in range(19):
        if c in (10, 11):
            continue
        put("Tiles", 1, c * 35, 410)
        put("Tiles", 14, c * 35, 445)
    for c, idx in ((4, 2), (5, 3), (6, 2), (7, 2)):
        put("Tiles", idx, c * 35, 270)
    put("Anims", 10, 8 * 35, 270)
    put("Anims", 21, 9 * 35, 270)
    put("Tiles", 4, 12 * 35, 375)
    put("Tiles", 4, 13 * 35, 375)
    put("Tiles", 4, 13 * 35, 340)
    put("Tiles", 5, 14 * 35 + 10, 270)
    put("Anims", 1, 90, 375 - 2)
    put("Anims", 5, 40, 340 - 2)
    put("Anims", 39, 230, 340 - 2)
    put("Anims", 52, 330, 375)
    put("Anims", 14, 370, 375)
    put("Anims", 34, 5 * 35, 235)
    put("Anims", 43, 7 * 35, 235)
    put("Anims", 48, 275, 360)
    put("Anims", 31, 420, 305)
    put("GUIBits", 0, 480, 0)
    d = ImageDraw.Draw(frame)
    d.fontmode = "1"
    d.text((483, 3), "Score: 1250 Spirits: 12 Time: 287", fill=(255, 0, 0, 255),
           font=ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 11))
    d.text((0, 0), "Level 1 - credits text here", fill=(255, 255, 255, 255),
           font=ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 11))
    frame.convert("RGB").save(out)


def menu_frame(root, out):
    frame = Image.open(os.path.join(root, "Pictures", "Image2.png")).convert("RGBA")
    for i, y in enumerate((175, 225, 275)):
        frame.alpha_composite(load(root, "MenuGFX", i + 1), (65, y))
    frame.alpha_composite(load(root, "MenuGFX", 5), (65, 225))
    import random
    random.seed(1)
    for k in range(15):
        g = load(root, "MenuGFX", 0 if k < 7 else 7)
        a = random.randint(50, 249)
        r, gg, b, al = g.split()
        g = Image.merge("RGBA", (r, gg, b, al.point(lambda v: v * a // 255)))
        frame.alpha_composite(g, (random.randint(350, 629), random.randint(150, 340)))
    frame.convert("RGB").save(out)


# Play look of an object by pattern name: (list, index); None is not drawn.
PLAY_LOOK = {"PlayerStart": None, "Enemy1": ("Anims", 52), "StandBig": ("Anims", 31),
             "Brick_Itm_OWorld": ("Anims", 8)}
PATTERN_IDS = ["PlayerStart", "Ground", "Brick", "Brick_Itm_OWorld", "Block", "Pipe", "Bush", "Hill", "Cloud",
               "Tree", "Castle", "Column", "Enemy1", "StandBig", "Earth"]


def level_strip(root, level_txt, out, per_row=3):
    """The level as play shows it, screen by screen (backdrop per view),
    at half size, with the player at its start and enemies at theirs."""
    import re
    objs = []
    for ln in open(level_txt):
        if ln.startswith("obj "):
            f = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', ln))
            objs.append((f["name"].strip('"'), float(f["x1"]), float(f["y1"]), int(f["special"])))
    width = int(max(x for _, x, _, _ in objs)) + 640
    screens = (width + 639) // 640
    back = Image.open(os.path.join(root, "Pictures", "Image1.png")).convert("RGBA")
    whole = Image.new("RGBA", (screens * 640, 480))
    for s in range(screens):
        whole.paste(back, (s * 640, 0))
    for name, x, y, special in objs:
        if special == 255:
            continue
        look = PLAY_LOOK.get(name, ("Tiles", PATTERN_IDS.index(name)) if name in PATTERN_IDS else None)
        if name == "PlayerStart":
            look = ("Tiles", 0)
        if look:
            whole.alpha_composite(load(root, *look), (int(x), int(y)))
    rows = (screens + per_row - 1) // per_row
    sheet = Image.new("RGB", (per_row * 320, rows * 244), (30, 30, 30))
    for s in range(screens):
        part = whole.crop((s * 640, 0, s * 640 + 640, 480)).resize((320, 240), Image.NEAREST)
        sheet.paste(part.convert("RGB"), ((s % per_row) * 320, (s // per_row) * 244))
    sheet.save(out)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    sheet(root, os.path.join(out, "orv_sheet.png"))
    mock_frame(root, os.path.join(out, "orv_play.png"))
    menu_frame(root, os.path.join(out, "orv_menu.png"))
    level = os.path.join(root, "..", "data", "Levels", "Level1.txt")
    if os.path.exists(level):
        level_strip(root, level, os.path.join(out, "orv_level.png"))


if __name__ == "__main__":
    main()
