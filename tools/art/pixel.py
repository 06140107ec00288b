"""Small pixel-art toolkit: a straight-alpha RGBA canvas, hard-edged masks,
outlined and shaded parts. Everything works at the native pixel size."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

OUTLINE = (30, 22, 40)
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def mix(a, b, t):
    """Blend two RGB colours, t=0 gives a, t=1 gives b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    """Darker (f<1) or lighter (f>1) version of a colour."""
    if f <= 1:
        return tuple(int(round(v * f)) for v in c)
    return mix(c, (255, 255, 255), f - 1)


# ---------------------------------------------------------------- masks

def blank(w, h):
    return np.zeros((h, w), bool)


def _draw_mask(w, h, fn):
    img = Image.new("1", (w, h), 0)
    fn(ImageDraw.Draw(img))
    return np.array(img, bool)


def rect(w, h, x0, y0, x1, y1):
    """Inclusive rectangle."""
    m = blank(w, h)
    m[max(y0, 0):max(y1 + 1, 0), max(x0, 0):max(x1 + 1, 0)] = True
    return m


def ellipse(w, h, x0, y0, x1, y1):
    """Inclusive bounding box ellipse."""
    return _draw_mask(w, h, lambda d: d.ellipse([x0, y0, x1, y1], fill=1))


def disc(w, h, cx, cy, r):
    yy, xx = np.mgrid[0:h, 0:w]
    return (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r


def poly(w, h, pts):
    return _draw_mask(w, h, lambda d: d.polygon(pts, fill=1))


def rrect(w, h, x0, y0, x1, y1, r):
    return _draw_mask(w, h, lambda d: d.rounded_rectangle([x0, y0, x1, y1], r, fill=1))


def line(w, h, pts, width=1):
    return _draw_mask(w, h, lambda d: d.line(pts, fill=1, width=width))


def shift(m, dx, dy):
    """Move a mask by (dx, dy), filling with False."""
    out = np.zeros_like(m)
    h, w = m.shape
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = m[ys, xs]
    return out


def grow(m, diag=False):
    """Dilate a mask by one pixel (4-neighbour, or 8 with diag)."""
    out = m | shift(m, 1, 0) | shift(m, -1, 0) | shift(m, 0, 1) | shift(m, 0, -1)
    if diag:
        out |= shift(m, 1, 1) | shift(m, -1, 1) | shift(m, 1, -1) | shift(m, -1, -1)
    return out


def shrink(m):
    return m & shift(m, 1, 0) & shift(m, -1, 0) & shift(m, 0, 1) & shift(m, 0, -1)


def despike(m):
    """Drop pixels that touch the shape by one side only (circle nubs)."""
    n = shift(m, 1, 0).astype(int) + shift(m, -1, 0) + shift(m, 0, 1) + shift(m, 0, -1)
    return m & (n >= 2)


def bayer(w, h):
    """4x4 ordered-dither threshold matrix in 0..1, tiled to w x h."""
    b = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0 + 1 / 32
    return np.tile(b, (h // 4 + 1, w // 4 + 1))[:h, :w]


# ---------------------------------------------------------------- canvas

class Canvas:
    """RGBA image with straight alpha, painted with masks."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = np.zeros((h, w, 4), np.uint8)
        self.px[:, :] = fill if len(fill) == 4 else tuple(fill) + (255,)

    def paint(self, m, c, a=255):
        self.px[m] = tuple(c[:3]) + (a,)

    def mask(self):
        return self.px[:, :, 3] > 0

    def part(self, m, c, outline=OUTLINE, light=1.25, dark=0.72, band=1, within=None):
        """An outlined, shaded part: outline ring, base fill, a lit top-left
        edge and a shadowed bottom-right edge of `band` pixels. `within`
        limits the outline ring (for inner parts like a face in a hood)."""
        if not m.any():
            return
        if outline is not None:
            ring = grow(m) & ~m
            if within is not None:
                ring &= within
            self.paint(ring, outline)
        self.paint(m, c)
        if dark is not None:
            d = blank(self.w, self.h)
            for k in range(1, band + 1):
                d |= ~shift(m, 0, -k) | ~shift(m, -k, 0)
            self.paint(m & d, shade(c, dark))
        if light is not None:
            lt = m & (~shift(m, 0, 1) | ~shift(m, 1, 0)) & shift(m, 0, -1) & shift(m, -1, 0)
            self.paint(lt, shade(c, light))

    def outline_all(self, c=OUTLINE):
        """Ring the whole silhouette once more (for composite shapes)."""
        m = self.mask()
        self.paint(grow(m) & ~m, c)

    def blit(self, other, x, y):
        """Alpha-composite another canvas onto this one."""
        src = other.px.astype(float)
        h, w = other.h, other.w
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.w), min(y + h, self.h)
        if x0 >= x1 or y0 >= y1:
            return
        s = src[y0 - y:y1 - y, x0 - x:x1 - x]
        d = self.px[y0:y1, x0:x1].astype(float)
        sa = s[:, :, 3:4] / 255.0
        da = d[:, :, 3:4] / 255.0
        oa = sa + da * (1 - sa)
        rgb = np.where(oa > 0, (s[:, :, :3] * sa + d[:, :, :3] * da * (1 - sa)) / np.maximum(oa, 1e-6), 0)
        self.px[y0:y1, x0:x1, :3] = np.clip(np.round(rgb), 0, 255).astype(np.uint8)
        self.px[y0:y1, x0:x1, 3] = np.clip(np.round(oa[:, :, 0] * 255), 0, 255).astype(np.uint8)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = self.px.copy()
        return c

    def image(self, mode="RGBA"):
        img = Image.fromarray(self.px, "RGBA")
        return img if mode == "RGBA" else img.convert(mode)


def from_image(img):
    img = img.convert("RGBA")
    c = Canvas(img.width, img.height)
    c.px = np.array(img, np.uint8).copy()
    return c


def text_mask(w, h, text, size, x, y, font=FONT_BOLD, anchor="la"):
    """Hard-edged (1-bit) glyph mask, so text stays crisp pixel art."""
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text((x, y), text, fill=255, font=ImageFont.truetype(font, size), anchor=anchor)
    return np.array(img) > 127


def glow(w, h, cx, cy, r, color, power=2.0, peak=255):
    """Soft round glow canvas (alpha falls off from the centre)."""
    yy, xx = np.mgrid[0:h, 0:w]
    d = np.sqrt((xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2) / r
    a = np.clip(1 - d, 0, 1) ** power
    c = Canvas(w, h)
    c.px[:, :, :3] = color[:3]
    c.px[:, :, 3] = np.round(a * peak).astype(np.uint8)
    return c
