#!/usr/bin/env python3
"""Synthesises the game's music and sound effects (standard library only).

Writes 16-bit mono WAV files:
  <out>/Music/<track>.wav        the playlist tracks
  <out>/Audio/Effects/<name>.wav the effect clips
Everything is drawn from fixed seeds, so a run always gives the same files.

Usage: make_sounds.py OUT_DIR [--only NAME ...]
"""
import math
import os
import random
import struct
import sys
import wave

SR = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- helpers

def buf(seconds):
    return [0.0] * int(seconds * SR)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds (clipped to dst's length)."""
    start = int(at * SR)
    end = min(len(dst), start + len(src))
    for i in range(max(0, start), end):
        dst[i] += src[i - start] * gain


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def lowpass(samples, cutoff):
    """One-pole low-pass."""
    a = math.exp(-TAU * cutoff / SR)
    out, y = [], 0.0
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def highpass(samples, cutoff):
    lp = lowpass(samples, cutoff)
    return [x - y for x, y in zip(samples, lp)]


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * SR))]


def envelope(n, attack, decay_rate=None, release=0.0, sustain_until=None):
    """attack in seconds; exponential decay (per second) after it; linear release at the end."""
    env = []
    att = max(1, int(attack * SR))
    rel = int(release * SR)
    for i in range(n):
        if i < att:
            e = i / att
        else:
            t = (i - att) / SR
            e = math.exp(-decay_rate * t) if decay_rate else 1.0
        if rel and i > n - rel:
            e *= (n - i) / rel
        env.append(e)
    return env


def normalize(samples, peak=0.9, soft=True):
    top = max((abs(x) for x in samples), default=0.0) or 1.0
    g = peak / top
    if not soft:
        return [x * g for x in samples]
    # A touch of soft clipping so the loud parts are full without hard edges.
    k = 1.4
    norm = math.tanh(k)
    return [math.tanh(k * x * g / peak) / norm * peak for x in samples]


def fade(samples, fade_in=0.005, fade_out=0.02):
    n = len(samples)
    fi, fo = int(fade_in * SR), int(fade_out * SR)
    for i in range(min(fi, n)):
        samples[i] *= i / fi
    for i in range(min(fo, n)):
        samples[n - 1 - i] *= i / fo
    return samples


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(x * 32767)))) for x in samples))


# ---------------------------------------------------------------- instruments

def tone(freq, seconds, harmonics=((1, 1.0),), attack=0.005, decay=3.0, release=0.05, vibrato=0.0):
    n = int(seconds * SR)
    env = envelope(n, attack, decay, release)
    out = []
    ph = 0.0
    for i in range(n):
        f = freq * (1.0 + vibrato * math.sin(TAU * 5.5 * i / SR)) if vibrato else freq
        ph += TAU * f / SR
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(ph * h)
        out.append(s * env[i])
    return out


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """A plucked string (Karplus-Strong)."""
    period = max(2, int(SR / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    line = lowpass(line, 2000 + 6000 * brightness)
    out = []
    idx = 0
    prev = 0.0
    for _ in range(int(seconds * SR)):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = damping * 0.5 * (cur + nxt)
        out.append(cur)
        prev = cur
        idx = (idx + 1) % period
    return fade(out, 0.001, 0.03)


def kick(rng):
    n = int(0.32 * SR)
    out, ph = [], 0.0
    for i in range(n):
        t = i / SR
        f = 45 + 95 * math.exp(-t * 28)
        ph += TAU * f / SR
        out.append(math.sin(ph) * math.exp(-t * 9))
    click = lowpass(noise(0.01, rng), 3000)
    mix(out, click, 0, 0.4)
    return out


def snare(rng):
    n = int(0.22 * SR)
    body = tone(190, 0.22, ((1, 1.0), (1.5, 0.4)), 0.001, 22)
    sizzle = highpass(noise(0.22, rng), 1500)
    out = [0.55 * b + 0.75 * s * math.exp(-i / SR * 16) for i, (b, s) in enumerate(zip(body, sizzle))]
    return out[:n]


def hat(rng, open_=False):
    secs = 0.18 if open_ else 0.05
    rate = 18 if open_ else 70
    s = highpass(noise(secs, rng), 6000)
    return [x * math.exp(-i / SR * rate) * 0.6 for i, x in enumerate(s)]


def pad_chord(midis, seconds, detune=0.004):
    n = int(seconds * SR)
    att = min(0.25, seconds / 3)
    env = envelope(n, att, None, min(0.3, seconds / 3))
    out = [0.0] * n
    for m in midis:
        f = note_freq(m)
        for d in (-detune, detune):
            ff = f * (1 + d)
            step = TAU * ff / SR
            ph = 0.0
            for i in range(n):
                ph += step
                # A soft saw from four harmonics.
                s = math.sin(ph) + 0.5 * math.sin(2 * ph) + 0.33 * math.sin(3 * ph) + 0.25 * math.sin(4 * ph)
                out[i] += s * env[i]
    return lowpass(out, 1800)


# ---------------------------------------------------------------- music

CHORDS = {
    # root midi note and the chord's intervals
    "Am": (57, (0, 3, 7)), "F": (53, (0, 4, 7)), "C": (48, (0, 4, 7)), "G": (55, (0, 4, 7)),
    "Dm7": (50, (0, 3, 7, 10)), "G7": (55, (0, 4, 7, 10)), "Cmaj7": (48, (0, 4, 7, 11)), "Am7": (57, (0, 3, 7, 10)),
    "E": (52, (0, 4, 7)), "B": (59, (0, 4, 7)), "C#m": (49, (0, 3, 7)), "A": (57, (0, 4, 7)),
    "Em": (52, (0, 3, 7)), "D": (50, (0, 4, 7)),
}


def melody_line(rng, chords, scale, beats_per_bar, phrase_bars=2):
    """A tune made of two-bar phrases of moves between chord tones and scale steps.

    Phrases are stored as moves, not pitches, so a repeated phrase follows the chords; each
    move goes to a nearby note, which keeps the line singable (within about an octave and a half).
    """
    rhythm_choices = [
        [1, 1, 1, 1], [0.5, 0.5, 1, 1, 1], [1.5, 0.5, 1, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 2],
    ]
    low, high = 64, 86
    phrases = {}
    notes = []
    last = 72
    for bar_index, chord in enumerate(chords):
        root, ints = CHORDS[chord]
        tones = sorted(p for p in range(low, high + 1) if (p - root) % 12 in ints)
        scale_notes = sorted(p for p in range(low, high + 1) if p % 12 in scale)
        phrase_key = (bar_index // phrase_bars) % 4
        if phrase_key == 2 or phrase_key not in phrases:
            steps = []
            for k, dur in enumerate(rng.choice(rhythm_choices)):
                if k == 0 or rng.random() < 0.6:
                    steps.append(("chord", rng.choice((-1, 0, 1, 1, 2, -2)), dur))
                else:
                    steps.append(("step", rng.choice((-1, 1)), dur))
            if phrase_key != 2:
                phrases[phrase_key] = steps
        else:
            steps = phrases[phrase_key]
        t = 0.0
        for kind, move, dur in steps:
            pool = tones if kind == "chord" else scale_notes
            near = min(range(len(pool)), key=lambda j: abs(pool[j] - last))
            # Lean back towards the middle when the line has wandered far.
            if pool[near] > 80 and move > 0:
                move = -move
            if pool[near] < 67 and move < 0:
                move = -move
            pitch = pool[max(0, min(len(pool) - 1, near + move))]
            notes.append((bar_index * beats_per_bar + t, dur, pitch))
            last = pitch
            t += dur
    return notes


def render_track(name, bpm, progression, scale, seed, bars=16, swing=0.0, style="rock"):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    total = bars * bar
    out = buf(total + 0.01)
    chords = [progression[i % len(progression)] for i in range(bars)]

    k, s = kick(rng), snare(rng)
    hats = [hat(rng), hat(rng), hat(rng, True)]
    intro_bars = 2
    for b, chord in enumerate(chords):
        t0 = b * bar
        root, ints = CHORDS[chord]
        # Pad under everything.
        mix(out, pad_chord([root + i for i in ints], bar + 0.05), t0, 0.05)
        if b < intro_bars:
            continue
        # Drums.
        for q in range(8):
            t = t0 + q * beat / 2 + (swing * beat / 2 if q % 2 else 0)
            if style == "funk":
                if q in (0, 3, 5):
                    mix(out, k, t, 0.9)
            else:
                if q in (0, 4) or (q == 5 and b % 2):
                    mix(out, k, t, 0.9)
            if q in (2, 6):
                mix(out, s, t, 0.55)
            mix(out, hats[2] if (q == 7 and b % 4 == 3) else hats[q % 2], t, 0.22 if q % 2 else 0.3)
        # Bass.
        pattern = [(0, 0, 1), (1, 0, 0.5), (1.5, 7, 0.5), (2, 0, 1), (3, 12, 0.5), (3.5, 7, 0.5)]
        if style == "funk":
            pattern = [(0, 0, 0.75), (0.75, 0, 0.25), (1.5, 12, 0.5), (2, 10, 0.5), (2.5, 7, 0.5), (3.25, 0, 0.75)]
        for pos, off, dur in pattern:
            f = note_freq(root - 12 + off)
            mix(out, tone(f, dur * beat, ((1, 1.0), (2, 0.35), (3, 0.12)), 0.004, 4.0, 0.03), t0 + pos * beat, 0.33)
        # Rhythm guitar: plucked chord stabs.
        for q in (0.5, 1.5, 2.5, 3.5) if style != "funk" else (0.5, 1.75, 2.5, 3.75):
            for j, i in enumerate(ints[:3]):
                mix(out, pluck(note_freq(root + 12 + i), beat * 0.6, rng, 0.6, 0.993), t0 + q * beat + j * 0.008, 0.12)

    # Lead tune over the body of the track, with an echo.
    lead = buf(total + 0.01)
    for start, dur, pitch in melody_line(rng, chords, scale, 4):
        if start < intro_bars * 4:
            continue
        f = note_freq(pitch)
        if style == "road":
            voice = pluck(f, dur * beat + 0.2, rng, 0.8, 0.997)
        else:
            voice = tone(f, dur * beat * 0.95, ((1, 1.0), (2, 0.25), (3, 0.18), (5, 0.06)), 0.01, 1.2, 0.06, 0.004)
        mix(lead, voice, start * beat, 0.32)
    delay = int(beat * 0.75 * SR)
    for i in range(delay, len(lead)):
        lead[i] += 0.28 * lead[i - delay]
    mix(out, lead)

    # The end leads back to the start: a short fade at each end keeps the loop click-free.
    return fade(normalize(out, 0.89), 0.02, 0.25)


def music():
    minor_a = {9, 11, 0, 2, 4, 5, 7}
    dorian_d = {2, 4, 5, 7, 9, 11, 0}
    major_e = {4, 6, 8, 9, 11, 1, 3}
    return {
        "Music/Main Theme": lambda: render_track("Main Theme", 124, ["Am", "F", "C", "G"], minor_a, 11, bars=32),
        "Music/Locker Room Groove": lambda: render_track("Locker Room Groove", 100, ["Dm7", "G7", "Cmaj7", "Am7"],
                                                         dorian_d, 23, bars=26, swing=0.18, style="funk"),
        "Music/Road Trip": lambda: render_track("Road Trip", 132, ["E", "B", "C#m", "A"], major_e, 37, bars=32,
                                                style="road"),
    }


# ---------------------------------------------------------------- effects

def fx_money():
    rng = random.Random(1)
    out = buf(0.75)
    # "ka": the drawer; "ching": two bright bell tones.
    mix(out, [x * math.exp(-i / SR * 40) for i, x in enumerate(highpass(noise(0.08, rng), 2500))], 0.0, 0.5)
    bell = ((1, 1.0), (2.76, 0.35), (5.4, 0.15))
    mix(out, tone(1318.5, 0.6, bell, 0.002, 6.0, 0.05), 0.05, 0.55)
    mix(out, tone(1975.5, 0.55, bell, 0.002, 6.5, 0.05), 0.13, 0.5)
    return fade(normalize(out, 0.9, False))


def fx_bell():
    # The ring bell struck three times.
    out = buf(2.2)
    partials = ((1, 1.0), (2.03, 0.55), (3.01, 0.3), (4.17, 0.22), (5.43, 0.12), (6.8, 0.08))
    for k in range(3):
        mix(out, tone(880, 2.2 - k * 0.3, partials, 0.001, 2.6, 0.1), k * 0.3, 1.0)
    return fade(normalize(out, 0.9))


def crowd_texture(seconds, rng, level_fn):
    """Many voices: band-limited noise with wandering loudness and a few vowel-like hums."""
    base = lowpass(highpass(noise(seconds, rng), 250), 2200)
    base = lowpass(base, 3000)
    out = [0.0] * len(base)
    for i, x in enumerate(base):
        out[i] = x * level_fn(i / SR)
    # Scattered shouts: short bursts of band noise at random pitches.
    for _ in range(int(seconds * 6)):
        at = rng.uniform(0, seconds - 0.3)
        f = rng.uniform(250, 700)
        shout = tone(f, 0.3, ((1, 0.6), (2, 0.3), (3, 0.15)), 0.05, 6.0, 0.1, 0.01)
        mix(out, shout, at, 0.05)
    return out


def fx_crowd():
    rng = random.Random(5)
    seconds = 4.0
    swell = lambda t: 0.75 + 0.25 * math.sin(TAU * t / seconds) + 0.08 * math.sin(TAU * 3 * t / seconds)
    body = crowd_texture(seconds + 0.5, rng, swell)
    # Crossfade the tail into the head so the loop has no seam.
    n = int(seconds * SR)
    x = int(0.5 * SR)
    out = body[:n]
    for i in range(x):
        w = i / x
        out[i] = out[i] * w + body[n + i] * (1 - w)
    return normalize(out, 0.85)


def fx_punch():
    rng = random.Random(7)
    out = buf(0.3)
    n = len(out)
    ph = 0.0
    for i in range(n):
        t = i / SR
        ph += TAU * (55 + 110 * math.exp(-t * 35)) / SR
        out[i] = math.sin(ph) * math.exp(-t * 14)
    slap = [x * math.exp(-i / SR * 55) for i, x in enumerate(lowpass(noise(0.1, rng), 4000))]
    mix(out, slap, 0.0, 0.9)
    return fade(normalize(out, 0.92), 0.0005, 0.03)


def fx_boo():
    rng = random.Random(9)
    seconds = 1.8
    out = buf(seconds)
    n = len(out)
    for v in range(14):
        f = rng.uniform(105, 190)
        start = rng.uniform(0, 0.25)
        voice = tone(f, seconds - start, ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.15)), 0.25, 0.6, 0.4, 0.012)
        # Pitch falls a little, as a "boo" does.
        mix(out, voice, start, 0.1)
    out = lowpass(out, 900)
    mix(out, crowd_texture(seconds, rng, lambda t: 0.25), 0, 0.5)
    for i in range(n):
        out[i] *= min(1.0, i / (0.2 * SR)) * min(1.0, (n - i) / (0.4 * SR))
    return normalize(out, 0.85)


def fx_lightning():
    rng = random.Random(13)
    seconds = 2.6
    out = buf(seconds)
    crack = highpass(noise(0.25, rng), 1200)
    mix(out, [x * math.exp(-i / SR * 18) for i, x in enumerate(crack)], 0.0, 1.0)
    rumble = lowpass(lowpass(noise(seconds, rng), 180), 140)
    peak = max(abs(x) for x in rumble) or 1
    for i, x in enumerate(rumble):
        t = i / SR
        e = (1 - math.exp(-t * 12)) * math.exp(-t * 1.3) * (1 + 0.4 * math.sin(TAU * 2.3 * t))
        out[i] += 1.6 * x / peak * e
    return fade(normalize(out, 0.92), 0.0005, 0.3)


def fx_button_click():
    out = tone(1600, 0.06, ((1, 1.0), (2, 0.2)), 0.0008, 70.0, 0.01)
    mix(out, tone(800, 0.04, ((1, 1.0),), 0.0005, 90.0, 0.01), 0.0, 0.6)
    return fade(normalize(out, 0.75, False), 0.0005, 0.01)


def fx_tap():
    rng = random.Random(17)
    out = tone(420, 0.09, ((1, 1.0), (2.3, 0.3)), 0.0008, 45.0, 0.02)
    mix(out, [x * math.exp(-i / SR * 120) for i, x in enumerate(highpass(noise(0.03, rng), 3000))], 0, 0.5)
    return fade(normalize(out, 0.8, False), 0.0005, 0.01)


def fx_success():
    out = buf(0.9)
    for k, m in enumerate((72, 76, 79, 84)):
        mix(out, tone(note_freq(m), 0.5, ((1, 1.0), (2, 0.3), (3, 0.1)), 0.005, 5.0, 0.08), k * 0.09, 0.4)
    return fade(normalize(out, 0.85))


def fx_fail():
    out = buf(0.9)
    for k, m in enumerate((67, 63, 58)):
        mix(out, tone(note_freq(m), 0.4, ((1, 1.0), (3, 0.3), (5, 0.15)), 0.01, 3.0, 0.1, 0.006), k * 0.18, 0.45)
    return fade(normalize(out, 0.8))


def fx_whoosh():
    rng = random.Random(19)
    seconds = 0.45
    n = int(seconds * SR)
    src = noise(seconds, rng)
    out, y = [], 0.0
    for i, x in enumerate(src):
        t = i / n
        cutoff = 400 + 3600 * math.sin(math.pi * t)
        a = math.exp(-TAU * cutoff / SR)
        y = (1 - a) * x + a * y
        out.append(y * math.sin(math.pi * t) ** 2)
    return normalize(out, 0.75)


def fx_level_up():
    rng = random.Random(23)
    out = buf(1.4)
    for k, m in enumerate((60, 64, 67, 72, 76, 79, 84)):
        mix(out, tone(note_freq(m), 0.7, ((1, 1.0), (2, 0.3), (4, 0.1)), 0.004, 4.0, 0.1), k * 0.07, 0.3)
    mix(out, [x * math.exp(-i / SR * 4) for i, x in enumerate(highpass(noise(1.0, rng), 7000))], 0.45, 0.12)
    return fade(normalize(out, 0.85))


def effects():
    return {
        "Audio/Effects/money": fx_money,
        "Audio/Effects/bell": fx_bell,
        "Audio/Effects/crowd": fx_crowd,
        "Audio/Effects/punch": fx_punch,
        "Audio/Effects/boo": fx_boo,
        "Audio/Effects/lightning": fx_lightning,
        "Audio/Effects/button_click": fx_button_click,
        "Audio/Effects/tap": fx_tap,
        "Audio/Effects/success": fx_success,
        "Audio/Effects/fail": fx_fail,
        "Audio/Effects/whoosh": fx_whoosh,
        "Audio/Effects/level_up": fx_level_up,
    }


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    out_dir = argv[1]
    only = set(argv[argv.index("--only") + 1:]) if "--only" in argv else None
    jobs = dict(effects())
    jobs.update(music())
    for path, make in jobs.items():
        if only and os.path.basename(path) not in only:
            continue
        samples = make()
        write_wav(os.path.join(out_dir, path + ".wav"), samples)
        print(f"{path}: {len(samples) / SR:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
