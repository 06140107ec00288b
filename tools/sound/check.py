#!/usr/bin/python3
"""Measures the sound effects against the music and checks the mix's headroom.

Usage: /usr/bin/python3 tools/sound/check.py [--png DIR]
Reads data/Audio/*.wav, decodes data/Audio/*.mp3 with mpg123 (libmpg123, the
decoder SDL2_mixer uses), reads the mix levels from platform/sound.h and prints:
each effect's length, ends, peak and loudness; the music's peak and loudness;
the worst case of the mix (music plus every effect channel at its peak at the
same instant) and the levels that would balance effects against music.
--png also draws a spectrogram per effect with sox.
"""

import argparse
import pathlib
import re
import subprocess
import sys

import numpy as np

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "music"))

from effects import EFFECTS  # noqa: E402
from loudness import decode_mp3, effect_loudness, music_loudness  # noqa: E402
from synth import db, read_wav  # noqa: E402

ROOT = HERE.parents[1]
AUDIO = ROOT / "data" / "Audio"
SOUND_H = ROOT / "platform" / "sound.h"
CEILING_DB = -1.0    # dBFS the mixed output must stay under
BALANCE_DB = 1.0     # dB an effect's loudest 100 ms stands above the level music's mean loudness


def mix_constants():
    text = SOUND_H.read_text()
    return {name: int(re.search(rf"constexpr int {name} = (\d+);", text).group(1))
            for name in ("kSoundChannels", "kSoundMaxVolume", "kMusicMixVolume", "kEffectMixVolume")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--png", help="write a spectrogram per effect into this directory")
    args = parser.parse_args()

    if args.png:
        pathlib.Path(args.png).mkdir(parents=True, exist_ok=True)
    effects = {}
    print("effects (file, length, first/last sample, peak, loudness of the loudest 100 ms):")
    for name in EFFECTS:
        path = AUDIO / f"{name}.wav"
        x, rate = read_wav(path)
        effects[name] = (np.abs(x).max(), effect_loudness(x, rate))
        print(f"  {path.name:17} {len(x) / rate * 1000:5.0f} ms  ends {x[0, 0]:+.5f} {x[-1, 0]:+.5f}  "
              f"peak {db(effects[name][0]):6.1f} dBFS  {effects[name][1]:6.1f} LUFS")
        if args.png:
            png = pathlib.Path(args.png) / f"{name}.png"
            subprocess.run(["sox", str(path), "-n", "spectrogram", "-x", "600", "-y", "300", "-z", "90",
                            "-t", name, "-o", str(png)], check=True)

    music = {}
    print("music (peak, mean loudness):")
    for mp3 in sorted(AUDIO.glob("*.mp3")):
        x, rate = decode_mp3(mp3)
        music[mp3.stem] = (np.abs(x).max(), music_loudness(x, rate))
        print(f"  {mp3.name:17} peak {db(music[mp3.stem][0]):6.2f} dBFS  {music[mp3.stem][1]:6.1f} LUFS")

    c = mix_constants()
    g_music = c["kMusicMixVolume"] / c["kSoundMaxVolume"]
    g_effect = c["kEffectMixVolume"] / c["kSoundMaxVolume"]
    music_peak = max(p for p, _ in music.values())
    effect_peak = max(p for p, _ in effects.values())
    worst = g_music * music_peak + c["kSoundChannels"] * g_effect * effect_peak
    print(f"mix: music at {c['kMusicMixVolume']}/128 ({db(g_music):.1f} dB), each effect at "
          f"{c['kEffectMixVolume']}/128 ({db(g_effect):.1f} dB), {c['kSoundChannels']} effect channels")
    print(f"  worst case: music peak {db(music_peak):.2f} dBFS + {c['kSoundChannels']} x effect peak "
          f"{db(effect_peak):.2f} dBFS = {db(worst):.2f} dBFS "
          f"({'ok' if worst <= 10 ** (CEILING_DB / 20) else 'CLIPS'}: ceiling {CEILING_DB} dBFS)")
    level = music["Level1"][1] + db(g_music)
    print(f"  level music heard at {level:.1f} LUFS, title music at {music['Intro'][1] + db(g_music):.1f} LUFS")
    for name, (_, lufs) in effects.items():
        print(f"    {name:13} {lufs + db(g_effect) - level:+5.1f} dB against the level music")

    # The levels that put an untrimmed effect BALANCE_DB above the level music and
    # fill the headroom exactly: g_m * music_peak + channels * g_e * effect_peak = ceiling.
    untrimmed = max(lufs for _, lufs in effects.values())
    ratio = 10 ** ((music["Level1"][1] + BALANCE_DB - untrimmed) / 20)  # g_e / g_m
    g_m = 10 ** (CEILING_DB / 20) / (music_peak + c["kSoundChannels"] * ratio * effect_peak)
    print(f"  balanced and at the ceiling: kMusicMixVolume {g_m * 128:.1f}, kEffectMixVolume {g_m * ratio * 128:.1f}")


if __name__ == "__main__":
    main()
