#!/usr/bin/python3
"""Renders the game's music and encodes it to data/Audio/*.mp3 with lame.

Usage: /usr/bin/python3 tools/music/build.py [--wav-dir DIR] [NAME ...]
Needs python3-numpy and lame (Debian packages); the game's build does not.
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from songs import SONGS  # noqa: E402
from synth import RATE, write_wav  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT_DIR = ROOT / "data" / "Audio"
BITRATE = 128  # kbps, constant: a 90 s piece stays near 1.4 MB


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", default=list(SONGS), help="pieces to build (default: all)")
    parser.add_argument("--wav-dir", help="keep the rendered WAV files here")
    args = parser.parse_args()

    OUT_DIR.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_dir = pathlib.Path(args.wav_dir or tmp)
        wav_dir.mkdir(parents=True, exist_ok=True)
        for name in args.names:
            audio = SONGS[name]()
            wav = wav_dir / f"{name}.wav"
            write_wav(wav, audio)
            mp3 = OUT_DIR / f"{name}.mp3"
            # Constant bit rate, no ID3 tag; lame's Info frame records the encoder
            # delay and padding so gapless decoders return exactly the rendered samples.
            subprocess.run(["lame", "--quiet", "-b", str(BITRATE), "-q", "2", "-m", "j", wav, mp3], check=True)
            print(f"{mp3.relative_to(ROOT)}: {audio.shape[1] / RATE:.2f} s, {mp3.stat().st_size} bytes")


if __name__ == "__main__":
    main()
