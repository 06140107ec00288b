"""A small chiptune-style synthesizer: pulse, triangle and noise voices with
envelopes, drum sounds, a step sequencer and a stereo mixer whose output loops
seamlessly (everything that rings past the loop end is folded back onto the
start, and the two ends are faded to zero over a few milliseconds).

Only an authoring tool: the game reads the encoded MP3 files, never this code.
"""

import wave

import numpy as np

RATE = 44100  # samples per second
STEPS_PER_BAR = 16  # the sequencer counts in sixteenth notes

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_of(name):
    """'C5', 'F#4', 'Bb3' -> MIDI note number (C4 = 60)."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


# ---------------------------------------------------------------------------
# Note lists
# ---------------------------------------------------------------------------

def parse_line(text, start_step=0):
    """'C5:2 E5:2 r:4 G5:8' -> [(step, length, midi)], lengths in sixteenths.

    'r' is a rest. Returns the notes and the step after the last token.
    """
    notes = []
    step = start_step
    for token in text.split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            notes.append((step, length, midi_of(name)))
        step += length
    return notes, step


def parse_bars(bars, first_bar=0):
    """One note-list string per bar; checks that every bar is full."""
    notes = []
    for i, text in enumerate(bars):
        bar_notes, end = parse_line(text, (first_bar + i) * STEPS_PER_BAR)
        if abs(end - (first_bar + i + 1) * STEPS_PER_BAR) > 1e-9:
            raise ValueError(f"bar {first_bar + i + 1} has {end - (first_bar + i) * STEPS_PER_BAR} steps: {text}")
        notes.extend(bar_notes)
    return notes


CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10)}


def parse_chord(symbol):
    """'Am' -> (root pitch class, intervals)."""
    root_len = 2 if len(symbol) > 1 and symbol[1] in "#b" else 1
    root = NOTE_NAMES[symbol[0]] + (0 if root_len == 1 else (1 if symbol[1] == "#" else -1))
    return root % 12, CHORD_SHAPES[symbol[root_len:]]


def chord_timeline(bars):
    """One string per bar, e.g. 'F' or 'F G' (two halves) -> [(step, length, symbol)]."""
    out = []
    for i, text in enumerate(bars):
        symbols = text.split()
        length = STEPS_PER_BAR / len(symbols)
        for j, sym in enumerate(symbols):
            out.append((i * STEPS_PER_BAR + j * length, length, sym))
    return out


def chord_at(timeline, step):
    for start, length, sym in timeline:
        if start <= step < start + length:
            return sym
    return timeline[-1][2]


def nearest_midi(pitch_class, around):
    """The highest MIDI note of pitch_class that is not above 'around'."""
    m = around - ((around - pitch_class) % 12)
    return m


def diatonic_below(midi, scale, degrees=2):
    """The note 'degrees' scale steps below midi (a third for 2); off-scale notes drop a major third."""
    if midi % 12 not in scale:
        return midi - 4
    m, count = midi, 0
    while count < degrees:
        m -= 1
        if m % 12 in scale:
            count += 1
    return m


# ---------------------------------------------------------------------------
# Oscillators and envelopes
# ---------------------------------------------------------------------------

def _blep(t, dt):
    """Polynomial band-limited step correction for a phase t in [0, 1)."""
    out = np.zeros_like(t)
    lo = t < dt
    x = t[lo] / dt[lo]
    out[lo] = 2 * x - x * x - 1
    hi = t > 1 - dt
    x = (t[hi] - 1) / dt[hi]
    out[hi] = x * x + 2 * x + 1
    return out


def pulse(freqs, duty):
    """Band-limited pulse wave, DC removed; freqs is one frequency per sample."""
    dt = freqs / RATE
    phase = np.cumsum(dt) % 1.0
    wave_ = np.where(phase < duty, 1.0, -1.0)
    wave_ += _blep(phase, dt) - _blep((phase - duty) % 1.0, dt)
    return wave_ - (2 * duty - 1)


def triangle(freqs):
    phase = np.cumsum(freqs / RATE) % 1.0
    return 1.0 - 4.0 * np.abs(phase - 0.5)


def adsr(n_gate, attack, decay, sustain, release):
    """Envelope over n_gate samples of held note plus the release tail (seconds)."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    env = np.full(n_gate, sustain)
    head = np.concatenate([np.linspace(0, 1, a, endpoint=False), 1 - (1 - sustain) * np.linspace(0, 1, d)])
    k = min(n_gate, len(head))
    env[:k] = head[:k]
    last = env[-1] if n_gate else 0.0
    tail = last * np.linspace(1, 0, r) ** 2
    return np.concatenate([env, tail])


class Voice:
    """A melodic instrument: wave shape, envelope, vibrato, level and pan."""

    def __init__(self, wave_="pulse", duty=0.5, attack=0.004, decay=0.08, sustain=0.7, release=0.06,
                 gate=0.9, vibrato=0.0, vibrato_delay=0.18, vibrato_rate=5.5, level=0.3, pan=0.0,
                 grit=0.0, slide=0.0):
        self.wave = wave_
        self.duty = duty
        self.attack, self.decay, self.sustain, self.release = attack, decay, sustain, release
        self.gate = gate  # held fraction of each note's length
        self.vibrato = vibrato  # depth in semitones
        self.vibrato_delay = vibrato_delay  # s before vibrato starts
        self.vibrato_rate = vibrato_rate  # Hz
        self.level = level
        self.pan = pan  # -1 left .. +1 right
        self.grit = grit  # level of a square at the same pitch mixed into a triangle (bass bite)
        self.slide = slide  # semitones the pitch slides up from at the note start (20 ms)

    def render(self, midi, n_gate, velocity=1.0):
        env = adsr(n_gate, self.attack, self.decay, self.sustain, self.release)
        n = len(env)
        t = np.arange(n) / RATE
        semis = np.full(n, float(midi))
        if self.vibrato:
            ramp = np.clip((t - self.vibrato_delay) / 0.2, 0, 1)
            semis += self.vibrato * ramp * np.sin(2 * np.pi * self.vibrato_rate * t)
        if self.slide:
            semis -= self.slide * np.clip(1 - t / 0.02, 0, 1)
        freqs = 440.0 * 2.0 ** ((semis - 69) / 12.0)
        if self.wave == "pulse":
            sig = pulse(freqs, self.duty)
        else:
            sig = triangle(freqs)
        if self.grit:
            sig = sig + self.grit * pulse(freqs, 0.5)
        return sig * env * velocity * self.level


# ---------------------------------------------------------------------------
# Drums (rendered once, then placed)
# ---------------------------------------------------------------------------

def _one_pole_lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def _highpass(x, cutoff):
    return x - _one_pole_lowpass(x, cutoff)


def make_drums(seed=7):
    """name -> (mono sample, pan)."""
    rng = np.random.default_rng(seed)

    def noise(seconds):
        return rng.uniform(-1, 1, int(seconds * RATE))

    def decay(n, seconds):
        return np.exp(-np.arange(n) / (seconds * RATE))

    drums = {}

    n = int(0.32 * RATE)
    t = np.arange(n) / RATE
    f = 48 + 120 * np.exp(-t / 0.03)
    body = np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.11)
    click = np.zeros(n)
    click[:90] = _highpass(noise(90 / RATE), 2000) * np.linspace(1, 0, 90)
    kick = body + 0.25 * click
    kick[:40] *= np.linspace(0, 1, 40)
    drums["kick"] = (kick * 0.95, 0.0)

    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    rattle = _one_pole_lowpass(_highpass(noise(0.22), 900), 7000) * decay(n, 0.055)
    tone = np.sin(2 * np.pi * 185 * t) * decay(n, 0.03)
    snare = 1.1 * rattle + 0.6 * tone
    snare[:30] *= np.linspace(0, 1, 30)
    drums["snare"] = (snare * 0.7, 0.05)

    hat = _highpass(_highpass(noise(0.06), 6000), 6000)
    hat *= decay(len(hat), 0.011)
    drums["hat"] = (hat * 0.32, 0.3)

    ohat = _highpass(_highpass(noise(0.3), 5500), 5500)
    ohat *= decay(len(ohat), 0.07)
    drums["ohat"] = (ohat * 0.22, 0.3)

    crash = _highpass(_highpass(noise(1.6), 3500), 3500)
    crash *= decay(len(crash), 0.45)
    crash[:60] *= np.linspace(0, 1, 60)
    drums["crash"] = (crash * 0.2, -0.25)

    n = int(0.25 * RATE)
    t = np.arange(n) / RATE
    for name, base in (("tomhi", 210), ("tomlo", 140)):
        f = base * (1 + 0.5 * np.exp(-t / 0.02))
        tom = np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.09)
        tom[:40] *= np.linspace(0, 1, 40)
        drums[name] = (tom * 0.55, -0.2 if name == "tomhi" else 0.2)
    return drums


DRUM_LETTERS = {"k": "kick", "s": "snare", "h": "hat", "o": "ohat", "c": "crash", "t": "tomhi", "l": "tomlo"}


def parse_drum_bar(rows, bar):
    """rows: strings of 16 steps, one letter per step ('.' = none); upper case = accent."""
    hits = []
    for row in rows:
        if len(row) != STEPS_PER_BAR:
            raise ValueError(f"drum row must have 16 steps: {row!r}")
        for step, ch in enumerate(row):
            if ch == ".":
                continue
            hits.append((bar * STEPS_PER_BAR + step, DRUM_LETTERS[ch.lower()], 1.0 if ch.isupper() else 0.7))
    return hits


# ---------------------------------------------------------------------------
# Mixing
# ---------------------------------------------------------------------------

class Mix:
    """A stereo loop of n_steps sixteenths, step_samples samples each."""

    TAIL = 3 * RATE  # room for ringing past the loop end, folded back onto the start

    def __init__(self, n_steps, step_samples):
        self.step_samples = step_samples
        self.length = int(n_steps * step_samples)
        self.buses = {}

    def _bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((2, self.length + self.TAIL))
        return self.buses[name]

    def add(self, bus, start_sample, mono, pan):
        buf = self._bus(bus)
        end = start_sample + len(mono)
        if end > buf.shape[1]:
            raise ValueError("sound rings past the tail room")
        left = np.sqrt(0.5 * (1 - pan))
        right = np.sqrt(0.5 * (1 + pan))
        buf[0, start_sample:end] += mono * left
        buf[1, start_sample:end] += mono * right

    def play_notes(self, bus, voice, notes, velocity=1.0):
        for step, length, midi in notes:
            start = int(round(step * self.step_samples))
            n_gate = max(1, int(length * self.step_samples * voice.gate))
            self.add(bus, start, voice.render(midi, n_gate, velocity), voice.pan)

    def play_drums(self, bus, drums, hits):
        for step, name, vel in hits:
            sample, pan = drums[name]
            self.add(bus, int(round(step * self.step_samples)), sample * vel, pan)

    def looped(self, bus):
        """The bus folded into one loop: sound past the end continues at the start."""
        buf = self.buses[bus]
        out = buf[:, :self.length].copy()
        tail = buf[:, self.length:]
        out[:, :tail.shape[1]] += tail
        return out


def loop_echo(x, delay_samples, feedback, wet, cross=True):
    """Echo of a looping stereo signal, computed in its steady state (the echo
    of the loop end sounds at the loop start). cross swaps channels on each repeat."""
    n = x.shape[1]
    reps = 3
    src = np.tile(x, reps)
    y = np.zeros_like(src)
    d = delay_samples
    for start in range(0, src.shape[1], d):
        end = min(start + d, src.shape[1])
        echo_in = src[:, start - d:end - d] if start >= d else np.zeros((2, end - start))
        prev = y[:, start - d:end - d] if start >= d else np.zeros((2, end - start))
        fed = echo_in + feedback * prev
        y[:, start:end] = fed[::-1] if cross else fed
    return x + wet * y[:, (reps - 1) * n:]


def soft_limit(x, threshold=0.8):
    """Leaves the signal below threshold alone and rounds off the peaks above it."""
    over = np.abs(x) > threshold
    out = x.copy()
    head = 1 - threshold
    out[over] = np.sign(x[over]) * (threshold + head * np.tanh((np.abs(x[over]) - threshold) / head))
    return out


def finish(x, peak_db=-1.2, fade_in=0.003, fade_out=0.008):
    """Normalizes to peak_db and fades both ends to exact zero."""
    x = x / np.max(np.abs(x)) * 10 ** (peak_db / 20)
    a = int(fade_in * RATE)
    b = int(fade_out * RATE)
    x[:, :a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    x[:, -b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
    return x


def write_wav(path, x):
    """x: (channels, samples), 16-bit PCM at RATE."""
    data = (np.clip(x, -1, 1) * 32767).round().astype("<i2").T.copy()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_wav(path):
    """16-bit PCM -> (samples x channels floats in -1..1, rate)."""
    with wave.open(str(path)) as w:
        data = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, w.getnchannels())
        return data.astype(float) / 32768, w.getframerate()


def db(x):
    return 20 * np.log10(max(x, 1e-9))
