"""Orv data records for the level authoring tools: the pattern catalogue
(32-byte records), level files (72-byte records), the level list, and their
orv-level text forms. Standard library only."""

import struct

# ---------------------------------------------------------------- catalogue

# (ID, Name, Collider, DrawOrder, width px, height px of its Tiles picture)
PATTERNS = [
    (0, "PlayerStart", 0, 3, 35, 70),
    (1, "Ground", 1, 2, 35, 35),
    (2, "Brick", 2, 2, 35, 35),
    (3, "Brick_Itm_OWorld", 3, 2, 35, 35),
    (4, "Block", 4, 2, 35, 35),
    (5, "Pipe", 1, 2, 70, 140),
    (6, "Bush", 0, 1, 105, 70),
    (7, "Hill", 0, 1, 175, 70),
    (8, "Cloud", 0, 1, 105, 70),
    (9, "Tree", 0, 1, 145, 350),
    (10, "Castle", 0, 1, 210, 105),
    (11, "Column", 4, 2, 35, 280),
    (12, "Enemy1", 100, 3, 35, 35),
    (13, "StandBig", 0, 3, 35, 35),
    (14, "Earth", 1, 2, 35, 35),
]

PATTERN_BY_NAME = {p[1]: p for p in PATTERNS}

NAME_CAPACITY = 16  # bytes of a short-string name after its length byte

COLLIDER_ENEMY_START = 100
SPECIAL_POWER_UP = 1
SPECIAL_HIDDEN = 255

# ID u16, Name (length byte + 16 bytes), 1 pad, Collider u32, DrawOrder u32, Special u32
PATTERN_RECORD = struct.Struct("<HB16sxIII")
# Index i32, Name (length byte + 16 bytes), 3 pad, X1 Y1 X2 Y2 f64, Collider DrawOrder Special u32, 4 pad
OBJECT_RECORD = struct.Struct("<iB16s3x4d3I4x")
assert PATTERN_RECORD.size == 32 and OBJECT_RECORD.size == 72


def _name_bytes(name):
    raw = name.encode("latin-1")
    if len(raw) > NAME_CAPACITY:
        raise ValueError("name longer than %d bytes: %r" % (NAME_CAPACITY, name))
    return len(raw), raw.ljust(NAME_CAPACITY, b"\0")


def _name_from(length, raw):
    if length > NAME_CAPACITY:
        raise ValueError("name length byte %d exceeds %d" % (length, NAME_CAPACITY))
    return raw[:length].decode("latin-1")


def pack_pattern(pid, name, collider, draw, special=0):
    n, raw = _name_bytes(name)
    return PATTERN_RECORD.pack(pid, n, raw, collider, draw, special)


def unpack_patterns(data):
    """Records of a catalogue file as dicts; trailing partial bytes ignored."""
    out = []
    for off in range(0, len(data) - len(data) % 32, 32):
        pid, n, raw, collider, draw, special = PATTERN_RECORD.unpack_from(data, off)
        out.append(dict(id=pid, name=_name_from(n, raw), collider=collider, draw=draw, special=special))
    return out


# ---------------------------------------------------------------- level objects

def pack_object(o):
    n, raw = _name_bytes(o["name"])
    return OBJECT_RECORD.pack(o["index"], n, raw, o["x1"], o["y1"], o["x2"], o["y2"],
                              o["collider"], o["draw"], o["special"])


def unpack_objects(data):
    """Records of a level file as dicts; trailing partial bytes ignored."""
    out = []
    for off in range(0, len(data) - len(data) % 72, 72):
        index, n, raw, x1, y1, x2, y2, collider, draw, special = OBJECT_RECORD.unpack_from(data, off)
        out.append(dict(index=index, name=_name_from(n, raw), x1=x1, y1=y1, x2=x2, y2=y2,
                        collider=collider, draw=draw, special=special))
    return out


# ---------------------------------------------------------------- text forms

def fmt_double(v):
    """Shortest form that reads back exactly, without a trailing '.0'."""
    s = repr(float(v))
    return s[:-2] if s.endswith(".0") else s


def quote_name(name):
    out = ['"']
    for b in name.encode("latin-1"):
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F:
            out.append(c)
        else:
            out.append("\\x%02X" % b)
    out.append('"')
    return "".join(out)


def object_line(o):
    return ("obj index=%d name=%s x1=%s y1=%s x2=%s y2=%s collider=%d draw=%d special=%d"
            % (o["index"], quote_name(o["name"]), fmt_double(o["x1"]), fmt_double(o["y1"]),
               fmt_double(o["x2"]), fmt_double(o["y2"]), o["collider"], o["draw"], o["special"]))


def pattern_line(pid, name, collider, draw, special=0):
    return ("pattern id=%d name=%s collider=%d draw=%d special=%d"
            % (pid, quote_name(name), collider, draw, special))


# ---------------------------------------------------------------- level list

def levels_cfg(entries):
    """The level list: four CR LF lines per (level file, extra, music file, seconds)."""
    lines = []
    for level_file, extra, music, seconds in entries:
        lines += [level_file, str(extra), music, str(seconds)]
    return "".join(line + "\r\n" for line in lines).encode("latin-1")
