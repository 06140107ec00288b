"""The game's sound effects, made of the music's voices: band-limited pulse and
triangle waves, noise, pitch sweeps and short note sequences in the keys of the
music (C major in play, F major on the title menu).

Each function returns one mono signal of floats at any level; build.py fades
its ends to zero and levels it against the others.
"""

import numpy as np

from synth import RATE, Voice, _highpass, _one_pole_lowpass, parse_line, pulse, triangle


# ---------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------

def samples(seconds):
    return int(round(seconds * RATE))


def times(seconds):
    return np.arange(samples(seconds)) / RATE


def glide(f0, f1, seconds, ease=1.0):
    """Frequencies per sample sliding from f0 to f1 Hz, evenly in pitch; ease > 1 slows towards f1."""
    t = np.linspace(0, 1, samples(seconds))
    return f0 * (f1 / f0) ** (1 - (1 - t) ** ease)


def stepped(freqs):
    """The frequencies rounded to whole semitones: a sweep that climbs in notes."""
    semis = np.round(12 * np.log2(freqs / 440.0))
    return 440.0 * 2.0 ** (semis / 12)


def envelope(n, attack, decay):
    """A linear rise over attack seconds, then an exponential fall with time constant decay."""
    env = np.exp(-np.arange(n) / (decay * RATE))
    a = min(n, max(1, samples(attack)))
    env[:a] *= np.linspace(0, 1, a)
    return env


def hold_then_fade(n, attack, fade):
    """A rise over attack seconds, full level, and a fall to zero over the last fade seconds."""
    env = np.ones(n)
    a, f = max(1, samples(attack)), max(1, samples(fade))
    env[:a] = np.linspace(0, 1, a)
    env[-f:] *= np.linspace(1, 0, f) ** 1.5
    return env


def noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1, 1, samples(seconds))


def band(x, low, high):
    """Noise or tone kept between low and high Hz (one-pole filters: a soft band)."""
    return _one_pole_lowpass(_highpass(x, low), high)


def mix(*parts):
    """Sums signals of different lengths, each given as (start seconds, signal)."""
    end = max(samples(start) + len(x) for start, x in parts)
    out = np.zeros(end)
    for start, x in parts:
        s = samples(start)
        out[s:s + len(x)] += x
    return out


def notes(voice, line, unit, transpose=0):
    """A note line of synth.parse_line ('C5:1 r:1 G5:4') played with one step = unit seconds."""
    parsed, _ = parse_line(line)
    parts = []
    for step, length, midi in parsed:
        gate = max(1, samples(length * unit * voice.gate))
        parts.append((step * unit, voice.render(midi + transpose, gate)))
    return mix(*parts)


def chime(line, unit, duty=0.5, decay=0.12, sustain=0.35, release=0.1, vibrato=0.0):
    """A pulse voice doubled by a triangle at the same pitch: bright but round."""
    kw = dict(attack=0.002, decay=decay, sustain=sustain, release=release, gate=1.0,
              vibrato=vibrato, vibrato_delay=0.08, level=1.0)
    return 0.6 * notes(Voice("pulse", duty=duty, **kw), line, unit) + 0.5 * notes(Voice("triangle", **kw), line, unit)


# ---------------------------------------------------------------------------
# The effects
# ---------------------------------------------------------------------------

def jump():
    """A quick upward sweep that slows as it rises, like the jump's arc."""
    f = glide(250, 640, 0.19, ease=2.2)
    return pulse(f, 0.25) * hold_then_fade(len(f), 0.004, 0.12)


def stomp():
    """A squashed 'bwop': a triangle falling fast, a pulse under it and a soft puff of noise."""
    body = triangle(glide(900, 190, 0.12)) * envelope(samples(0.12), 0.002, 0.05)
    squash = pulse(glide(520, 240, 0.07), 0.5) * envelope(samples(0.07), 0.002, 0.025)
    puff = band(noise(0.05, 1), 200, 1800) * envelope(samples(0.05), 0.001, 0.012)
    return mix((0, body), (0, 0.35 * squash), (0, 0.5 * puff))


def bump():
    """A dull knock on a block that does not give: a falling triangle with some bite, and a thud."""
    f = glide(320, 140, 0.14)
    knock = (triangle(f) + 0.35 * pulse(f, 0.5)) * envelope(len(f), 0.0015, 0.04)
    thud = band(noise(0.04, 2), 150, 1500) * envelope(samples(0.04), 0.001, 0.012)
    return mix((0, knock), (0, 0.6 * thud))


def brick_break():
    """A crack of noise over a low thump, then pieces of brick falling away."""
    crack = band(noise(0.14, 3), 150, 2600) * envelope(samples(0.14), 0.001, 0.045)
    thump = triangle(glide(200, 100, 0.08)) * envelope(samples(0.08), 0.001, 0.03)
    parts = [(0, crack), (0, 0.8 * thump)]
    for i, (start, level) in enumerate(((0.09, 0.55), (0.14, 0.45), (0.2, 0.4), (0.27, 0.3), (0.33, 0.22),
                                        (0.4, 0.15))):
        piece = band(noise(0.03, 10 + i), 900 + 250 * i, 5000) * envelope(samples(0.03), 0.001, 0.007)
        parts.append((start, level * piece))
    return mix(*parts)


def item_rise():
    """Two octaves climbed note by note with a flutter: the item growing out of its box."""
    f = stepped(glide(196, 784, 0.5))
    t = np.arange(len(f)) / RATE
    flutter = 0.6 + 0.4 * np.tanh(4 * np.sin(2 * np.pi * 24 * t))
    return pulse(f, 0.5) * flutter * hold_then_fade(len(f), 0.01, 0.09)


def spirit():
    """Three quick rising notes of the C chord, the last one ringing."""
    return chime("G5:1 C6:1 E6:5", 0.04, decay=0.1, sustain=0.3, release=0.12)


def grow():
    """Fifths climbing the scale, low and high notes in turn: the player growing up."""
    line = " ".join(f"{n}:1" for n in "C5 G5 D5 A5 E5 B5 F5 C6 G5 D6 A5 E6 B5 F6 C6 G6".split())
    voice = Voice("pulse", duty=0.25, attack=0.002, decay=0.03, sustain=0.7, release=0.03, gate=0.85, level=1.0)
    x = notes(voice, line, 0.035)
    return x * np.linspace(1.0, 0.75, len(x))


def fire_power():
    """A shimmering trill that climbs two octaves, a fifth below it and a hiss of sparks."""
    f = glide(330, 1320, 0.62, ease=1.5)
    t = np.arange(len(f)) / RATE
    trill = 2.0 ** (np.tanh(5 * np.sin(2 * np.pi * 22 * t)) / 12)  # a semitone up and down
    env = hold_then_fade(len(f), 0.02, 0.16)
    lead = pulse(f * trill, 0.125) * env
    under = triangle(f * 2 ** (-7 / 12)) * env
    sparks = band(noise(0.62, 4), 5000, 12000) * env * (0.5 + 0.5 * np.sin(2 * np.pi * 11 * t) ** 2)
    return lead + 0.6 * under + 0.25 * sparks


def fire_ball():
    """A short 'fwip': a thin pulse diving down with a breath of noise."""
    dive = pulse(glide(1500, 420, 0.1), 0.25) * envelope(samples(0.1), 0.001, 0.04)
    breath = band(noise(0.06, 5), 2500, 9000) * envelope(samples(0.06), 0.001, 0.02)
    return mix((0, dive), (0, 0.4 * breath))


def fire_ball_wall():
    """A soft 'poof' as the fire ball goes out against a wall."""
    poof = band(noise(0.12, 6), 100, 1300) * envelope(samples(0.12), 0.002, 0.03)
    thud = triangle(glide(240, 110, 0.07)) * envelope(samples(0.07), 0.002, 0.03)
    return mix((0, poof), (0, 0.6 * thud))


def extra_life():
    """A bright fanfare: up the C chord, then A and B leading home to a long C with vibrato."""
    lead = chime("C5:1 E5:1 G5:1 C6:1 r:1 A5:1 B5:1 C6:6", 0.065, sustain=0.55, release=0.12, vibrato=0.15)
    harmony = chime("r:5 F5:1 G5:1 E5:6", 0.065, duty=0.25, sustain=0.55, release=0.12)
    return lead + 0.45 * harmony


def death():
    """Three falling steps, then a long sad slide down an octave with vibrato."""
    steps = notes(Voice("pulse", duty=0.5, attack=0.003, decay=0.06, sustain=0.6, release=0.03, gate=0.7,
                        level=1.0), "B4:2 r:1 Bb4:2 r:1 A4:2 r:1", 0.06)
    f = glide(415.3, 207.65, 0.7, ease=0.6)
    t = np.arange(len(f)) / RATE
    wobble = 2.0 ** (0.3 * np.sin(2 * np.pi * 6 * t) / 12)
    env = hold_then_fade(len(f), 0.005, 0.45)
    slide = (pulse(f * wobble, 0.5) + 0.7 * triangle(f * wobble / 2)) * env
    return mix((0, steps), (9 * 0.06, 0.8 * slide))


def menu_move():
    """A small tick on A, the third of the title music's F major."""
    return pulse(np.full(samples(0.045), 880.0), 0.25) * envelope(samples(0.045), 0.0015, 0.012)


def menu_choice():
    """F up to C: a confident fifth that says 'yes'."""
    return chime("F5:1 C6:4", 0.055, decay=0.08, sustain=0.4, release=0.08)


# name -> (function, level in dB against the others). The file is data/Audio/<name>.wav.
# The quieter ones are heard often or are only a nudge; the rest stand level.
EFFECTS = {
    "Jump": (jump, -2),
    "Stomp": (stomp, 0),
    "Bump": (bump, 0),
    "BrickBreak": (brick_break, 0),
    "ItemRise": (item_rise, -2),
    "Spirit": (spirit, -1),
    "Grow": (grow, 0),
    "FirePower": (fire_power, 0),
    "FireBall": (fire_ball, -3),
    "FireBallWall": (fire_ball_wall, -2),
    "ExtraLife": (extra_life, 0),
    "Death": (death, 0),
    "MenuMove": (menu_move, -4),
    "MenuChoice": (menu_choice, 0),
}
