#!/usr/bin/python3
"""Decodes data/Audio/*.mp3 back and reports length, levels and the loop point.

Usage: /usr/bin/python3 tools/music/check.py [--png DIR]
Decodes with mpg123 (gapless, as the game's MP3 decoder does) and, for
comparison, with lame --decode. --png also draws a spectrogram per piece with sox.
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from synth import db, read_wav  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
AUDIO = ROOT / "data" / "Audio"
LIMITS = {"Intro": (30, 60), "Level1": (60, 120)}  # seconds
MAX_BYTES = 1_500_000


def report(name, mp3, tmp, png_dir):
    decoded = {}
    for tool, cmd in (("mpg123", ["mpg123", "-q", "-w"]), ("lame", ["lame", "--quiet", "--decode"])):
        out = pathlib.Path(tmp) / f"{name}-{tool}.wav"
        args = cmd + [str(out), str(mp3)] if tool == "mpg123" else cmd + [str(mp3), str(out)]
        subprocess.run(args, check=True)
        decoded[tool] = read_wav(out)
    x, rate = decoded["mpg123"]
    seconds = len(x) / rate
    lo, hi = LIMITS.get(name, (0, 1e9))
    size = mp3.stat().st_size
    ms = rate // 1000
    head = np.abs(x[:5 * ms]).max()
    tail = np.abs(x[-5 * ms:]).max()
    step = np.abs(x[0] - x[-1]).max()
    print(f"{name}: {seconds:.3f} s ({'ok' if lo <= seconds <= hi else 'OUT OF RANGE'}), "
          f"{size} bytes ({'ok' if size < MAX_BYTES else 'TOO BIG'})")
    print(f"  peak {db(np.abs(x).max()):.2f} dBFS, RMS {db(np.sqrt(np.mean(x ** 2))):.2f} dBFS")
    print(f"  loop: first sample {x[0].round(5)}, last sample {x[-1].round(5)}, step {step:.5f}; "
          f"peak of first 5 ms {db(head):.1f} dBFS, of last 5 ms {db(tail):.1f} dBFS")
    quiet = np.nonzero(np.abs(x).max(axis=1) > 10 ** (-60 / 20))[0]
    print(f"  silence (below -60 dBFS) at start {quiet[0] / rate * 1000:.1f} ms, "
          f"at end {(len(x) - 1 - quiet[-1]) / rate * 1000:.1f} ms")
    y, _ = decoded["lame"]
    print(f"  lame --decode gives {len(y)} samples, mpg123 {len(x)}")
    if png_dir:
        png = pathlib.Path(png_dir) / f"{name}.png"
        subprocess.run(["sox", str(pathlib.Path(tmp) / f"{name}-mpg123.wav"), "-n", "remix", "-",
                        "spectrogram", "-x", "1600", "-y", "400", "-z", "90", "-t", name, "-o", str(png)],
                       check=True)
        print(f"  spectrogram {png}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--png", help="write a spectrogram per piece into this directory")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        for mp3 in sorted(AUDIO.glob("*.mp3")):
            report(mp3.stem, mp3, tmp, args.png)


if __name__ == "__main__":
    main()
