#!/usr/bin/env python3
"""Screenshots of the real-window tests: xwd files (X's own dump format, which
xwd writes with no further tools) read with the standard library only.

  xwd.py png SHOT.xwd OUT.png          the picture as a PNG, to look at
  xwd.py size SHOT.xwd                 "WIDTH HEIGHT"
  xwd.py blocks SHOT.xwd N             every N x N block of the picture is one
                                       colour, and the picture is not blank
  xwd.py colours SHOT.xwd X Y W H      the number of colours in a rectangle
  xwd.py count SHOT.xwd RRGGBB         the number of pixels of one colour
"""
import struct
import sys
import zlib


def read_xwd(path):
    """(width, height, rows of (r, g, b) tuples) of a 24- or 32-bit TrueColor dump."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or bits_per_pixel not in (24, 32):
        sys.exit(f"{path}: not a 24- or 32-bit xwd dump (version {version}, {bits_per_pixel} bpp)")
    start = header_size + 12 * ncolors
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + size * width]
        values = [int.from_bytes(line[i:i + size], order) for i in range(0, size * width, size)]
        rows.append([((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs) for v in values])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    command, path = sys.argv[1], sys.argv[2]
    width, height, rows = read_xwd(path)
    if command == "png":
        write_png(sys.argv[3], width, height, rows)
    elif command == "size":
        print(width, height)
    elif command == "blocks":
        n = int(sys.argv[3])
        bad = 0
        for y in range(0, height - height % n, n):
            for x in range(0, width - width % n, n):
                first = rows[y][x]
                if any(rows[y + j][x + i] != first for j in range(n) for i in range(n)):
                    bad += 1
        colours = len({px for row in rows for px in row})
        print(f"{bad} mixed {n}x{n} blocks, {colours} colours")
        if bad or colours < 8:
            sys.exit(1)
    elif command == "colours":
        x0, y0, w, h = (int(v) for v in sys.argv[3:7])
        print(len({rows[y][x] for y in range(y0, y0 + h) for x in range(x0, x0 + w)}))
    elif command == "count":
        colour = tuple(int(sys.argv[3][i:i + 2], 16) for i in (0, 2, 4))
        print(sum(px == colour for row in rows for px in row))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
