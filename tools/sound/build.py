#!/usr/bin/python3
"""Renders the game's sound effects to data/Audio/<Name>.wav (16-bit PCM, mono, 44100 Hz).

Usage: /usr/bin/python3 tools/sound/build.py [NAME ...]
Needs python3-numpy (a Debian package); the game's build does not.

Every effect is faded in and out to exact zero, then levelled: each one's
loudness (its loudest 100 ms, K-weighted) is set to its trim in effects.EFFECTS,
peaks more than CREST_DB above it are rounded off, and the whole set is raised
together until the peakiest effect reaches PEAK_DB.
So the files keep their balance among themselves; their balance against the
music is the mixer's (see README.md).
"""

import argparse
import pathlib
import sys

import numpy as np

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "music"))

from effects import EFFECTS  # noqa: E402
from loudness import effect_loudness  # noqa: E402
from synth import RATE, db, finish, soft_limit, write_wav  # noqa: E402

ROOT = HERE.parents[1]
OUT_DIR = ROOT / "data" / "Audio"
PEAK_DB = -1.5      # dBFS, the peak of the peakiest effect
CREST_DB = 6.0      # dB: peaks further above an effect's loudness are rounded off
FADE_IN = 0.002     # s: short, so that knocks keep their edge
FADE_OUT = 0.01     # s


def at_loudness(x, lufs):
    return x * 10 ** ((lufs - effect_loudness(x.T, RATE)) / 20)


def render(name):
    """The effect faded to zero at both ends, at its trim's loudness (0 LUFS + trim).

    Every effect's peaks add up in the mix (see README.md), so a lone spike of
    noise or a knock's first swing is rounded off: it would cost headroom and
    adds little to what is heard.
    """
    function, trim = EFFECTS[name]
    x = at_loudness(finish(function()[None, :], peak_db=0, fade_in=FADE_IN, fade_out=FADE_OUT), trim)
    cap = 10 ** ((trim + CREST_DB) / 20)
    return at_loudness(cap * soft_limit(x / cap, threshold=0.7), trim)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", default=list(EFFECTS), help="effects to build (default: all)")
    args = parser.parse_args()

    # The common gain depends on every effect, so all are rendered even when only some are written.
    rendered = {name: render(name) for name in EFFECTS}
    gain = 10 ** (PEAK_DB / 20) / max(np.abs(x).max() for x in rendered.values())
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for name in args.names:
        x = rendered[name] * gain
        path = OUT_DIR / f"{name}.wav"
        write_wav(path, x)
        print(f"{path.relative_to(ROOT)}: {x.shape[1] / RATE * 1000:.0f} ms, peak {db(np.abs(x).max()):.1f} dBFS, "
              f"loudness {effect_loudness(x.T, RATE):.1f} LUFS")


if __name__ == "__main__":
    main()
