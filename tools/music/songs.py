"""The game's two original pieces, written as note lists, and how they are arranged.

Each piece is a loop: its last bar is a turnaround (dominant chord, bass walking
up to the tonic, a drum fill) that leads back into bar 1, and its final
sixteenth is a short breath so the loop point falls on near silence.
"""

from synth import (STEPS_PER_BAR, Mix, Voice, chord_at, chord_timeline, diatonic_below, finish,
                   loop_echo, make_drums, nearest_midi, parse_bars, parse_chord, parse_drum_bar, soft_limit)

# ---------------------------------------------------------------------------
# Accompaniment patterns, generated from the chord of each bar
# ---------------------------------------------------------------------------

DEGREE = {"R": 0, "5": 7, "8": 12}  # root, fifth, octave, in semitones above the root


def bass_line(timeline, bars, pattern, period, around=51):
    """pattern: [(offset, length, degree)] repeated every 'period' steps over the given bars."""
    notes = []
    for bar in bars:
        for base in range(bar * STEPS_PER_BAR, (bar + 1) * STEPS_PER_BAR, period):
            for offset, length, degree in pattern:
                step = base + offset
                root, _ = parse_chord(chord_at(timeline, step))
                low = nearest_midi(root, around)
                notes.append((step, length, low + DEGREE[degree]))
    return notes


def arpeggio(timeline, bars, order, every=1, length=1, around=72):
    """Chord tones in 'order' (indices into root, third, fifth, octave), one each 'every' steps."""
    notes = []
    i = 0
    for bar in bars:
        for step in range(bar * STEPS_PER_BAR, (bar + 1) * STEPS_PER_BAR, every):
            root, shape = parse_chord(chord_at(timeline, step))
            tones = [shape[0], shape[1], shape[2], 12]
            low = nearest_midi(root, around)
            notes.append((step, length, low + tones[order[i % len(order)]]))
            i += 1
    return notes


def stabs(timeline, bars, offsets, length, around=67):
    """Short triads on the given off-beat steps of each bar."""
    notes = []
    for bar in bars:
        for offset in offsets:
            step = bar * STEPS_PER_BAR + offset
            root, shape = parse_chord(chord_at(timeline, step))
            low = nearest_midi(root, around - 7)
            notes.extend((step, length, low + interval) for interval in shape[:3])
    return notes


def harmony(notes, scale, first_step, last_step):
    """A diatonic third under the notes that start in [first_step, last_step)."""
    return [(s, n, diatonic_below(m, scale)) for s, n, m in notes if first_step <= s < last_step]


def bars_range(first, last):
    """1-based inclusive bar numbers -> 0-based indices."""
    return range(first - 1, last)


def mixdown(mix, bus_gains, echo_bus, echo):
    out = 0
    for bus, gain in bus_gains.items():
        x = mix.looped(bus) * gain
        if bus == echo_bus:
            delay_steps, feedback, wet = echo
            x = loop_echo(x, int(delay_steps * mix.step_samples), feedback, wet)
        out = out + x
    out = soft_limit(out / abs(out).max() * 1.15)
    return finish(out)


# ---------------------------------------------------------------------------
# Intro: title music, F major, about 116 beats per minute, 24 bars
# ---------------------------------------------------------------------------

F_MAJOR = {5, 7, 9, 10, 0, 2, 4}

INTRO_CHORDS = (["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C"]
                + ["Bb", "C", "Am", "Dm", "Gm", "Am", "Bb", "C7"]
                + ["F", "Dm", "Bb", "C", "F", "Am", "Gm", "C7"])

INTRO_A = [
    "A4:2 C5:2 F5:4 E5:2 F5:2 A5:4",
    "G5:3 F5:1 D5:4 A4:4 D5:4",
    "D5:2 F5:2 Bb5:4 A5:2 G5:2 F5:4",
    "G5:6 E5:2 C5:4 r:4",
    "A4:2 C5:2 F5:4 E5:2 F5:2 C6:4",
    "A5:4 G5:2 E5:2 C5:4 E5:4",
]

INTRO_MELODY = (INTRO_A + [
    "D5:2 F5:2 Bb5:2 A5:2 G5:4 F5:2 D5:2",
    "E5:6 D5:2 C5:4 r:4",
    # B: longer, singing notes
    "D6:6 C6:2 Bb5:4 F5:4",
    "G5:6 A5:2 Bb5:4 C6:4",
    "A5:6 G5:2 E5:4 C5:4",
    "D5:4 F5:4 A5:4 D6:4",
    "Bb5:6 A5:2 G5:4 D5:4",
    "C6:4 A5:4 E5:4 A5:4",
    "Bb5:4 D6:4 C6:2 Bb5:2 A5:2 G5:2",
    "G5:6 r:2 Bb5:2 G5:2 E5:2 C5:2",
] + INTRO_A[:3] + [
    "G5:4 A5:2 G5:2 E5:4 C5:4",
] + INTRO_A[4:6] + [
    "Bb5:4 A5:2 G5:2 D5:4 G5:4",
    # turnaround back to bar 1
    "C6:4 Bb5:2 G5:2 E5:2 D5:2 C5:2 r:2",
])

INTRO_BASS_LAST = "C3:3 r:1 Bb2:3 r:1 G2:3 r:1 E2:2 r:2"

INTRO_DRUMS_A = ["k.......k.k.....", "....s.......s...", "h.h.h.h.h.h.h.h."]
INTRO_DRUMS_B = ["k.....k.k.k.....", "....S.......S...", "h.h.h.h.h.h.h.o."]
INTRO_FILL = ["k.......k.......", "....s.......ssSs", "h.h.h.h.h.h....."]
INTRO_END = ["k.......k.......", "....s...s.s.sSS.", "h.h.h.h........."]


def render_intro():
    step_samples = 5700  # one sixteenth at about 116 beats per minute
    bars = len(INTRO_CHORDS)
    mix = Mix(bars * STEPS_PER_BAR, step_samples)
    timeline = chord_timeline(INTRO_CHORDS)
    melody = parse_bars(INTRO_MELODY)

    lead = Voice("pulse", duty=0.5, attack=0.006, decay=0.12, sustain=0.6, release=0.08, gate=0.85,
                 vibrato=0.12, level=0.24, pan=-0.12)
    second = Voice("pulse", duty=0.125, attack=0.006, decay=0.1, sustain=0.5, release=0.06, gate=0.8,
                   level=0.11, pan=0.35)
    stab = Voice("pulse", duty=0.25, attack=0.002, decay=0.07, sustain=0.25, release=0.04, gate=0.6,
                 level=0.09, pan=0.3)
    arp = Voice("pulse", duty=0.125, attack=0.002, decay=0.05, sustain=0.4, release=0.03, gate=0.7,
                level=0.1, pan=0.4)
    bass = Voice("triangle", attack=0.004, decay=0.15, sustain=0.8, release=0.04, gate=0.85,
                 level=0.42, grit=0.18)

    mix.play_notes("lead", lead, melody)
    mix.play_notes("lead", second, harmony(melody, F_MAJOR, 16 * 16, 22 * 16))

    comp = stabs(timeline, list(bars_range(1, 8)) + list(bars_range(17, 24)), (2, 6, 10, 14), 1.5)
    comp += arpeggio(timeline, bars_range(9, 16), (0, 1, 2, 3, 2, 1), around=67)
    mix.play_notes("comp", stab, [n for n in comp if n[0] < 8 * 16 or n[0] >= 16 * 16])
    mix.play_notes("comp", arp, [n for n in comp if 8 * 16 <= n[0] < 16 * 16])

    bass_notes = bass_line(timeline, bars_range(1, 23), [(0, 3, "R"), (4, 3, "5"), (8, 3, "8"), (12, 3, "5")],
                           16, around=53)
    bass_notes += parse_bars([INTRO_BASS_LAST], bars - 1)
    mix.play_notes("bass", bass, bass_notes)

    drums = make_drums()
    hits = []
    for bar in range(bars):
        number = bar + 1
        if number == bars:
            rows = INTRO_END
        elif number % 8 == 0:
            rows = INTRO_FILL
        elif 9 <= number <= 16:
            rows = INTRO_DRUMS_B
        else:
            rows = INTRO_DRUMS_A
        hits += parse_drum_bar(rows, bar)
        if number in (1, 9, 17):
            hits += parse_drum_bar(["c..............."], bar)
    mix.play_drums("drums", drums, hits)

    return mixdown(mix, {"lead": 1.0, "comp": 1.0, "bass": 1.0, "drums": 0.8}, "lead", (3, 0.3, 0.22))


# ---------------------------------------------------------------------------
# Level 1: level music, C major, 150 beats per minute, 48 bars
# ---------------------------------------------------------------------------

C_MAJOR = {0, 2, 4, 5, 7, 9, 11}

LEVEL_CHORDS = (["C", "G", "Am", "F", "C", "G", "F", "G"]          # A
                + ["C", "G", "Am", "F", "C", "G", "F G", "C"]      # A2
                + ["F", "G", "Em", "Am", "Dm", "G", "E", "E"]      # B
                + ["Am", "F", "G", "C", "Am", "F", "Bb", "G"]      # C, the bridge
                + ["C", "G", "Am", "F", "C", "G", "F G", "C"]      # A3
                + ["F", "G", "Em", "Am", "Dm", "G", "F", "G"])     # B2, back to bar 1

LEVEL_A = [
    "C5:2 E5:2 G5:3 E5:1 G5:2 C6:4 B5:2",
    "D6:3 B5:1 G5:4 D5:2 G5:2 B5:4",
    "C6:2 B5:2 A5:3 E5:1 A5:2 C6:2 E6:4",
    "D6:3 C6:1 A5:4 F5:4 r:2 G5:2",
    "E5:2 G5:2 C6:3 G5:1 E6:4 D6:2 C6:2",
    "B5:3 D6:1 G5:4 B5:2 D6:2 G6:4",
]

LEVEL_A_END = [
    "A5:2 C6:2 F6:4 G5:2 B5:2 D6:4",
    "C6:6 r:2 G5:2 E5:2 F5:2 G5:2",
]

LEVEL_B = [
    "A5:6 C6:2 F6:4 E6:2 C6:2",
    "D6:6 B5:2 G5:4 D6:4",
    "E6:6 D6:2 B5:4 G5:4",
    "A5:4 C6:2 E6:2 D6:4 C6:4",
    "D6:6 F6:2 E6:4 D6:2 C6:2",
    "B5:4 D6:4 G6:4 F6:4",
]

LEVEL_BRIDGE = [
    "A4:4 C5:4 E5:6 D5:2",
    "C5:6 A4:2 F5:4 E5:4",
    "D5:6 B4:2 G4:4 B4:4",
    "C5:4 E5:4 G5:8",
    "A5:4 G5:2 E5:2 A5:4 B5:4",
    "C6:6 A5:2 F5:4 A5:4",
    "Bb5:4 D6:4 F6:4 D6:4",
    "D6:4 B5:2 G5:2 F5:2 E5:2 D5:2 B4:2",
]

LEVEL_MELODY = (LEVEL_A + ["F6:3 E6:1 D6:2 C6:2 A5:4 C6:2 D6:2", "B5:6 A5:2 G5:4 r:4"]
                + LEVEL_A + LEVEL_A_END
                + LEVEL_B + ["E6:6 G#5:2 B5:4 D6:4", "E6:4 D6:2 B5:2 G#5:4 E5:4"]
                + LEVEL_BRIDGE
                + LEVEL_A + LEVEL_A_END
                + LEVEL_B + ["A5:2 C6:2 F6:2 E6:2 D6:2 C6:2 A5:2 C6:2",
                             # turnaround back to bar 1
                             "B5:4 D6:2 B5:2 G5:2 F5:2 D5:2 r:2"])

LEVEL_BASS_LAST = "G2:2 G3:2 G2:2 G3:2 A2:2 A3:2 B2:2 r:2"

LEVEL_DRUMS_A = ["K.....k.K.......", "....S.......S...", "h.h.h.h.h.h.h.h."]
LEVEL_DRUMS_B = ["K.....k.K.k.....", "....S.......S..s", "hhHhhhHhhhHhhhHh"]
LEVEL_DRUMS_BRIDGE = ["K.........k.....", "........S.......", "h...h...h...h..."]
LEVEL_BUILD = ["K.......K.......", "s.s.s.s.s.s.s.s.", "h...h...h...h..."]
LEVEL_BUILD_FILL = ["K.......K.......", "s.s.s.s.sssSSSSS", "................"]
LEVEL_FILL = ["K.....k.K.......", "....S.......tTlL", "h.h.h.h.h.h....."]
LEVEL_END = ["K.....k.K.......", "....S...s.s.SsS.", "h.h.h.h........."]


def render_level1():
    step_samples = 4410  # one sixteenth at 150 beats per minute
    bars = len(LEVEL_CHORDS)
    mix = Mix(bars * STEPS_PER_BAR, step_samples)
    timeline = chord_timeline(LEVEL_CHORDS)
    melody = parse_bars(LEVEL_MELODY)
    in_bridge = lambda note: 24 * 16 <= note[0] < 32 * 16

    lead = Voice("pulse", duty=0.25, attack=0.003, decay=0.1, sustain=0.65, release=0.05, gate=0.88,
                 vibrato=0.15, vibrato_delay=0.15, level=0.24, pan=-0.1, slide=0.3)
    bridge_lead = Voice("pulse", duty=0.5, attack=0.008, decay=0.15, sustain=0.7, release=0.08, gate=0.92,
                        vibrato=0.18, level=0.25, pan=-0.1)
    second = Voice("pulse", duty=0.125, attack=0.003, decay=0.1, sustain=0.5, release=0.05, gate=0.85,
                   level=0.1, pan=0.35)
    stab = Voice("pulse", duty=0.5, attack=0.002, decay=0.05, sustain=0.2, release=0.03, gate=0.55,
                 level=0.08, pan=0.3)
    arp = Voice("pulse", duty=0.125, attack=0.002, decay=0.04, sustain=0.45, release=0.02, gate=0.75,
                level=0.1, pan=0.4)
    bass = Voice("triangle", attack=0.003, decay=0.08, sustain=0.75, release=0.03, gate=0.8,
                 level=0.42, grit=0.22)

    mix.play_notes("lead", lead, [n for n in melody if not in_bridge(n)])
    mix.play_notes("lead", bridge_lead, [n for n in melody if in_bridge(n)])
    mix.play_notes("lead", second, harmony(melody, C_MAJOR, 32 * 16, 40 * 16))

    mix.play_notes("comp", stab, stabs(timeline, bars_range(1, 8), (2, 6, 10, 14), 1.5, around=64))
    arp_bars = list(bars_range(9, 24)) + list(bars_range(33, 48))
    mix.play_notes("comp", arp, arpeggio(timeline, arp_bars, (0, 1, 2, 3), around=64))
    mix.play_notes("comp", arp, arpeggio(timeline, bars_range(25, 32), (0, 2, 3, 2), every=2, length=2,
                                         around=64))

    eighths = [(0, 1.6, "R"), (2, 1.6, "8")]
    half_time = [(0, 5, "R"), (6, 1.5, "R"), (8, 3, "5"), (12, 3, "8")]
    bass_notes = bass_line(timeline, list(bars_range(1, 24)) + list(bars_range(33, 47)), eighths, 4)
    bass_notes += bass_line(timeline, bars_range(25, 32), half_time, 16)
    bass_notes += parse_bars([LEVEL_BASS_LAST], bars - 1)
    mix.play_notes("bass", bass, bass_notes)

    drums = make_drums()
    hits = []
    for bar in range(bars):
        number = bar + 1
        if number == bars:
            rows = LEVEL_END
        elif number == 32:
            rows = LEVEL_BUILD_FILL
        elif number == 31:
            rows = LEVEL_BUILD
        elif 25 <= number <= 30:
            rows = LEVEL_DRUMS_BRIDGE
        elif number % 8 == 0:
            rows = LEVEL_FILL
        elif 17 <= number <= 24 or number >= 41:
            rows = LEVEL_DRUMS_B
        else:
            rows = LEVEL_DRUMS_A
        hits += parse_drum_bar(rows, bar)
        if number in (1, 9, 17, 25, 33, 41):
            hits += parse_drum_bar(["c..............."], bar)
    mix.play_drums("drums", drums, hits)

    return mixdown(mix, {"lead": 1.0, "comp": 1.0, "bass": 1.0, "drums": 0.75}, "lead", (3, 0.25, 0.18))


SONGS = {"Intro": render_intro, "Level1": render_level1}
