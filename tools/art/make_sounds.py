#!/usr/bin/env python3
"""Writes the game's sound clips (16-bit mono WAV) and Sound/sound_table.json under a resources folder.

Usage: make_sounds.py RESOURCES

Everything is synthesised here: filtered noise for card slides and flips, decaying partials for
clicks, bells and fanfares, and a short chord loop for the music. The output is the same on every run.
"""
import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(target, clip, at=0.0, gain=1.0, wrap=False):
    """Adds `clip` into `target` from `at` seconds; with `wrap` the tail continues at the start."""
    start = int(at * RATE)
    n = len(target)
    for i, v in enumerate(clip):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        target[j] += v * gain
    return target


def envelope(n, attack, decay_rate):
    a = max(1, int(attack * RATE))
    return [min(1.0, i / a) * math.exp(-decay_rate * i / RATE) for i in range(n)]


def tone(freq, seconds, partials=((1, 1.0),), decay=6.0, attack=0.004, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out = []
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        s = sum(amp * math.sin(2 * math.pi * f * k * t) for k, amp in partials)
        out.append(s * env[i])
    return out


def bell(freq, seconds=1.0, decay=4.0):
    return tone(freq, seconds, ((1, 1.0), (2.76, 0.35), (5.4, 0.12), (2.0, 0.2)), decay=decay, attack=0.002)


def piano(freq, seconds, decay=3.0):
    return tone(freq, seconds, ((1, 1.0), (2, 0.35), (3, 0.12)), decay=decay, attack=0.006)


def brass(freq, seconds, decay=1.6):
    return tone(freq, seconds, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.12)), decay=decay, attack=0.03, vibrato=0.004)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def bandpass(samples, centre_start, centre_end=None, q=1.2):
    """State-variable band-pass whose centre glides from centre_start to centre_end."""
    centre_end = centre_start if centre_end is None else centre_end
    low = band = 0.0
    out = []
    n = max(1, len(samples) - 1)
    for i, x in enumerate(samples):
        fc = centre_start + (centre_end - centre_start) * i / n
        f = 2 * math.sin(math.pi * min(fc, RATE / 6) / RATE)
        high = x - low - band / q
        band += f * high
        low += f * band
        out.append(band)
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass: takes the hiss off filtered noise."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def shaped(samples, attack, decay):
    env = envelope(len(samples), attack, decay)
    return [s * e for s, e in zip(samples, env)]


def reverse(samples):
    return list(reversed(samples))


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_ends(samples, head=0.003, tail=0.01):
    """Short fades at both ends so no clip starts or stops with a click."""
    n = min(len(samples), int(head * RATE))
    for i in range(n):
        samples[i] *= i / n
    n = min(len(samples), int(tail * RATE))
    for i in range(n):
        samples[-1 - i] *= i / n
    return samples


def note(name):
    """Frequency of a note name such as "C4" or "F#3"."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    return 440.0 * 2 ** ((steps[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


# --- clips ------------------------------------------------------------------------------------

def click():
    out = silence(0.06)
    mix(out, tone(1900, 0.05, ((1, 1.0), (2.3, 0.3)), decay=90))
    mix(out, shaped(bandpass(noise(0.02, 1), 3500), 0.0005, 250), gain=0.6)
    return out


def slide(seconds, seed, lo, hi, decay=14.0):
    return shaped(lowpass(bandpass(noise(seconds, seed), lo, hi, q=0.9), hi * 1.6), 0.012, decay)


def flip(rising, seed):
    out = silence(0.12)
    sweep = bandpass(noise(0.09, seed), 900 if rising else 2600, 2600 if rising else 900, q=1.5)
    mix(out, shaped(lowpass(sweep, 3500), 0.01, 22))
    mix(out, shaped(bandpass(noise(0.02, seed + 1), 1800), 0.0005, 180), at=0.085, gain=0.8)
    return out


def snap(seed):
    out = silence(0.1)
    mix(out, slide(0.06, seed, 2000, 1200, decay=40))
    mix(out, shaped(bandpass(noise(0.015, seed + 3), 1400), 0.0005, 260), at=0.055, gain=1.2)
    return out


def not_move():
    out = silence(0.28)
    mix(out, tone(246.9, 0.12, ((1, 1.0), (3, 0.2)), decay=18))
    mix(out, tone(196.0, 0.16, ((1, 1.0), (3, 0.2)), decay=16), at=0.1)
    return out


def whoosh(seconds, seed, lo, hi):
    body = bandpass(noise(seconds, seed), lo, hi, q=0.8)
    n = len(body)
    return [s * math.sin(math.pi * i / n) ** 2 for i, s in enumerate(body)]


def to_trash():
    out = silence(0.7)
    mix(out, whoosh(0.35, 21, 500, 3200))
    mix(out, bell(note("E6"), 0.4, decay=8), at=0.25, gain=0.35)
    return out


def from_trash():
    out = silence(0.45)
    mix(out, whoosh(0.35, 23, 3000, 450))
    return out


def arpeggio(names, step, length, maker=bell, gain=0.6):
    out = silence(step * len(names) + length)
    for i, name in enumerate(names):
        mix(out, maker(note(name), length), at=i * step, gain=gain)
    return out


def deal_riffle():
    out = silence(0.75)
    for i in range(10):
        mix(out, snap(40 + i), at=i * 0.06, gain=0.6 + 0.04 * i)
    return out


def sparkle(seed, seconds=0.9):
    rng = random.Random(seed)
    out = silence(seconds + 0.5)
    scale = ["C6", "E6", "G6", "A6", "C7", "D7", "E7"]
    for i in range(9):
        mix(out, bell(note(rng.choice(scale)), 0.5, decay=9), at=i * seconds / 9, gain=0.3)
    return out


def fanfare(chords, step, hold):
    out = silence(step * len(chords) + hold + 0.2)
    for i, chord in enumerate(chords):
        length = hold if i == len(chords) - 1 else step * 1.3
        for name in chord:
            mix(out, brass(note(name), length, decay=1.2 if i == len(chords) - 1 else 4), at=i * step, gain=0.3)
    return out


def music():
    """Four bars, C - Am - F - G, at 80 beats a minute: a soft arpeggio over a bass line, looping."""
    bar = 3.0
    out = silence(4 * bar)
    chords = [("C3", ["C4", "E4", "G4", "C5"]), ("A2", ["A3", "C4", "E4", "A4"]),
              ("F2", ["F3", "A3", "C4", "F4"]), ("G2", ["G3", "B3", "D4", "G4"])]
    order = [0, 1, 2, 3, 2, 1, 2, 3]
    melody = [["E5", None, "G5", "E5"], ["C5", None, "E5", "D5"], ["C5", None, "A4", "C5"], ["D5", None, "B4", None]]
    for b, (bass, tones) in enumerate(chords):
        start = b * bar
        mix(out, piano(note(bass), bar, decay=1.2), at=start, gain=0.5, wrap=True)
        for k, index in enumerate(order):
            mix(out, piano(note(tones[index]), 1.2, decay=3.5), at=start + k * bar / 8, gain=0.22, wrap=True)
        for k, name in enumerate(melody[b]):
            if name:
                mix(out, bell(note(name), 1.4, decay=2.5), at=start + k * bar / 4, gain=0.18, wrap=True)
    return out


CLIPS = [
    ("KEY_BGM", "bgm", music, 0.6),
    ("KEY_BUTTON_CLICK", "button_click", click, 0.8),
    ("KEY_CARD_OPEN", "card_open", lambda: flip(True, 3), 0.8),
    ("KEY_CARD_CLOSE", "card_close", lambda: flip(False, 5), 0.8),
    ("KEY_CARD_MOVE", "card_move", lambda: slide(0.16, 7, 1500, 700), 0.8),
    ("KEY_CARD_NOT_MOVE", "card_not_move", not_move, 0.7),
    ("KEY_CARD_DECK_MOVE_SPIDER", "card_deck_move", lambda: snap(9), 0.8),
    ("KEY_CARD_SEQ_MOVE_SPIDER", "card_seq_move", lambda: slide(0.12, 11, 2400, 1400, decay=20), 0.7),
    ("KEY_CARD_TRASH_MOVE_SPIDER", "card_trash_move", to_trash, 0.8),
    ("KEY_CARD_UNDO_DECK_MOVE_SPIDER", "card_undo_deck_move", lambda: reverse(slide(0.14, 13, 900, 1800, decay=18)), 0.7),
    ("KEY_CARD_UNDO_TRASH_MOVE_SPIDER", "card_undo_trash_move", from_trash, 0.8),
    ("KEY_GAME_START", "game_start", lambda: arpeggio(["C5", "E5", "G5", "C6"], 0.09, 0.7), 0.8),
    ("KEY_GAME_START_MOVE_SPIDER", "game_start_move", deal_riffle, 0.8),
    ("KEY_TRASH_FINISH", "trash_finish", lambda: sparkle(31), 0.8),
    ("KEY_RESULT_START", "result_start", lambda: arpeggio(["G5", "C6"], 0.14, 0.9), 0.8),
    ("KEY_RESULT_ALL_CLEAR_KLONDIKE", "result_all_clear",
     lambda: fanfare([["C4", "G4"], ["E4", "C5"], ["G4", "E5"], ["C5", "E5", "G5", "C6"]], 0.16, 1.1), 0.8),
    ("KEY_RESULT_SHOW_CROWN_KLONDIKE", "result_show_crown",
     lambda: arpeggio(["C5", "D5", "E5", "G5", "A5", "C6", "E6"], 0.07, 0.8), 0.8),
    ("KEY_RESULT_GAIN_TROPY_KLONDIKE", "result_gain_trophy",
     lambda: fanfare([["G4", "D5"], ["G4", "B4", "D5", "G5"]], 0.22, 1.0), 0.8),
    ("KEY_RESULT_GAIN_CROWN_KLONDIKE", "result_gain_crown", lambda: mix(sparkle(37, 0.6), bell(note("G6"), 0.8), 0.5, 0.5), 0.8),
]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    folder = os.path.join(sys.argv[1], "Sound")
    os.makedirs(folder, exist_ok=True)
    table = []
    for key, name, make, peak in CLIPS:
        samples = normalise(make(), peak)
        if key != "KEY_BGM":
            samples = fade_ends(samples)
        write_wav(os.path.join(folder, name + ".wav"), samples)
        table.append({"key": key, "file": "Sound/" + name, "volume": 0.5})
    with open(os.path.join(folder, "sound_table.json"), "w", encoding="utf-8") as out:
        json.dump(table, out, indent=2)
        out.write("\n")
    print("make_sounds: %d clips in %s" % (len(table), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
