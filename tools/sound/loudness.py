"""Loudness as the ear hears it, roughly: the K-weighting of ITU-R BS.1770 (a
shelf that lifts the treble by 4 dB and a high-pass near 38 Hz), applied in the
frequency domain, and levels read from the weighted signal.

Effects are short, so their loudness is that of their loudest 100 ms; the music
plays on, so its loudness is the mean over the whole piece. Both are measured
as heard on the stereo device: a mono effect sounds on both channels.
"""

import subprocess
import tempfile

import numpy as np

from synth import read_wav

WINDOW = 0.1  # s, the span over which an effect's loudness is read
HOP = 0.005   # s


def _biquad_response(b, a, n_fft, rate):
    z = np.exp(-2j * np.pi * np.fft.rfftfreq(n_fft, 1 / rate))
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def _k_weighting(n_fft, rate):
    """Frequency response of the two K-weighting stages at this rate (RBJ biquad forms)."""
    gain, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    big_a = 10 ** (gain / 40)
    w0 = 2 * np.pi * fc / rate
    alpha = np.sin(w0) / (2 * q)
    cos, root = np.cos(w0), 2 * np.sqrt(big_a) * alpha
    shelf = _biquad_response(
        [big_a * ((big_a + 1) + (big_a - 1) * cos + root), -2 * big_a * ((big_a - 1) + (big_a + 1) * cos),
         big_a * ((big_a + 1) + (big_a - 1) * cos - root)],
        [(big_a + 1) - (big_a - 1) * cos + root, 2 * ((big_a - 1) - (big_a + 1) * cos),
         (big_a + 1) - (big_a - 1) * cos - root], n_fft, rate)
    q, fc = 0.5003270373253953, 38.13547087613982
    w0 = 2 * np.pi * fc / rate
    alpha = np.sin(w0) / (2 * q)
    cos = np.cos(w0)
    high_pass = _biquad_response([(1 + cos) / 2, -(1 + cos), (1 + cos) / 2], [1 + alpha, -2 * cos, 1 - alpha],
                                 n_fft, rate)
    return shelf * high_pass


def k_weighted(x, rate):
    """x: samples x channels -> the same, K-weighted (zero-padded so the filters' tails fit)."""
    n = len(x) + rate // 2
    n_fft = 1 << (n - 1).bit_length()
    spectrum = np.fft.rfft(x, n_fft, axis=0) * _k_weighting(n_fft, rate)[:, None]
    return np.fft.irfft(spectrum, n_fft, axis=0)[:len(x)]


def _lufs(mean_squares):
    return -0.691 + 10 * np.log10(np.maximum(mean_squares, 1e-12))


def as_heard(x):
    """A mono signal (samples x 1) as the stereo device plays it."""
    return np.repeat(x, 2, axis=1) if x.shape[1] == 1 else x


def effect_loudness(x, rate):
    """LUFS of the loudest WINDOW of an effect (samples x channels)."""
    w = k_weighted(as_heard(x), rate)
    power = np.sum(w ** 2, axis=1)
    span, hop = int(WINDOW * rate), int(HOP * rate)
    padded = np.concatenate([power, np.zeros(span)])
    sums = np.cumsum(np.concatenate([[0.0], padded]))
    starts = np.arange(0, max(1, len(power)), hop)
    return float(np.max(_lufs((sums[starts + span] - sums[starts]) / span)))


def music_loudness(x, rate):
    """LUFS of a whole piece of music (samples x channels), no gating: it never falls silent."""
    w = k_weighted(x, rate)
    return float(_lufs(np.sum(np.mean(w ** 2, axis=0))))


def decode_mp3(path):
    """Decodes with mpg123, gapless, as the game's decoder (SDL2_mixer uses libmpg123) does."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as out:
        subprocess.run(["mpg123", "-q", "-w", out.name, str(path)], check=True)
        return read_wav(out.name)
