"""Synthesised sound cues and chiptune music loops.

Every cue is 16-bit PCM mono at 22050 Hz; music loops are encoded to OGG
Vorbis with oggenc (a fixed stream serial keeps the files reproducible); the
game plays music only as OGG, so there is no fallback to WAV."""
import json
import math
import os
import shutil
import struct
import subprocess
import tempfile
import wave

from . import common

RATE = 22050


class Noise:
    """A tiny linear congruential generator: reproducible noise without
    depending on the host's random module."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF or 1

    def next(self):
        self.state = (1103515245 * self.state + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def seed_of(name):
    s = 7
    for ch in name:
        s = (s * 31 + ord(ch)) & 0x7FFFFFFF
    return s


# ---------------------------------------------------------------- oscillators

def osc(kind, phase, duty=0.5):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < duty else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "tri":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    raise ValueError(kind)


def tone(dur, f0, f1=None, kind="square", vol=0.5, attack=0.005, release=None, duty=0.5, vibrato=0.0, vib_rate=6.0,
         curve="exp"):
    """A pitched voice sweeping from f0 to f1 with an attack/decay envelope."""
    n = int(dur * RATE)
    f1 = f0 if f1 is None else f1
    release = dur if release is None else release
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        u = i / max(1, n - 1)
        if curve == "exp" and f0 > 0 and f1 > 0:
            f = f0 * (f1 / f0) ** u
        else:
            f = f0 + (f1 - f0) * u
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vib_rate * t)
        phase += f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if t > dur - release:
            env *= max(0.0, (dur - t) / release)
        out[i] = osc(kind, phase, duty) * env * vol
    return out


def noise(dur, vol=0.5, seed=1, attack=0.002, decay=None, lowpass=1.0, highpass=0.0):
    """Filtered white noise; `lowpass`/`highpass` are one-pole coefficients
    (1 = open, smaller = darker)."""
    n = int(dur * RATE)
    g = Noise(seed)
    out = [0.0] * n
    lp = 0.0
    prev_lp = 0.0
    decay = dur if decay is None else decay
    for i in range(n):
        t = i / RATE
        x = g.next()
        lp += (x - lp) * lowpass
        hp = lp - prev_lp if highpass else lp
        prev_lp = lp
        y = lp * (1 - highpass) + hp * highpass
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / max(1e-4, decay) * 3.0)
        out[i] = y * env * vol
    return out


def sweep_noise(dur, lp0, lp1, vol=0.5, seed=1, attack=0.01):
    n = int(dur * RATE)
    g = Noise(seed)
    out = [0.0] * n
    lp = 0.0
    for i in range(n):
        u = i / max(1, n - 1)
        k = lp0 + (lp1 - lp0) * u
        lp += (g.next() - lp) * k
        env = min(1.0, (i / RATE) / attack) * math.sin(math.pi * u) ** 0.7
        out[i] = lp * env * vol
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    n = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * n
    for t, o in zip(tracks, offsets):
        s = int(o * RATE)
        for i, v in enumerate(t):
            out[s + i] += v
    return out


def seq(notes, kind="square", vol=0.4, gap=0.0, duty=0.5):
    """Notes one after another: (frequency, duration)."""
    parts = []
    offs = []
    t = 0.0
    for f, d in notes:
        parts.append(tone(d, f, kind=kind, vol=vol, release=d * 0.6, duty=duty))
        offs.append(t)
        t += d + gap
    return mix(*parts, offsets=offs)


def note(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def normalize(x, peak=0.8):
    """Scales a cue to a common peak so that the sound table's volumes mean
    the same thing for every cue."""
    m = max(1e-6, max(abs(v) for v in x))
    return [v * peak / m for v in x]


# Cues that repeat very often sit lower so that they never tire the ear.
QUIET = {"SFX-Walk": 0.45, "Typing": 0.4, "SFX-ButtonClick": 0.6, "Click": 0.6}


def write_wav(path, samples, peak=0.8):
    samples = normalize(samples, peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32000)) for v in samples))


# ---------------------------------------------------------------- cues

def cues():
    """Every cue name the game plays, mapped to how it sounds."""
    N = lambda name: seed_of(name)
    C = {}
    # --- global table
    C["SFX-ButtonClick"] = mix(tone(0.03, 1400, 1100, "square", 0.35, release=0.02), noise(0.02, 0.2, 3, decay=0.01))
    C["SFX-Upgrade Stats"] = seq([(note(72), 0.07), (note(76), 0.07), (note(79), 0.07), (note(84), 0.18)], "square", 0.3, duty=0.25)
    C["SFX-Equip Skin"] = mix(sweep_noise(0.25, 0.05, 0.5, 0.3, 5), seq([(note(79), 0.08), (note(86), 0.2)], "tri", 0.4), offsets=[0, 0.12])
    C["SFX-Money"] = seq([(note(83), 0.06), (note(88), 0.16)], "square", 0.3, duty=0.25)
    C["SFX-Decrease Money"] = seq([(note(83), 0.06), (note(76), 0.14)], "square", 0.28, duty=0.25)
    C["SFX-Increase Gold"] = seq([(note(84), 0.05), (note(88), 0.05), (note(91), 0.16)], "square", 0.28, duty=0.125)
    C["SFX-Increase Crystal"] = mix(seq([(note(88), 0.05), (note(92), 0.05), (note(95), 0.05), (note(100), 0.2)], "sine", 0.45),
                                    tone(0.35, note(100) * 2, kind="sine", vol=0.1, vibrato=0.01), offsets=[0, 0.1])
    C["SFX-Decrease Crystal"] = seq([(note(95), 0.05), (note(91), 0.05), (note(86), 0.18)], "sine", 0.45)
    C["SFX-Spawn"] = mix(tone(0.5, 220, 1320, "tri", 0.4, release=0.2), sweep_noise(0.5, 0.02, 0.4, 0.15, 7))
    C["SFX-Catapult"] = mix(tone(0.18, 180, 90, "saw", 0.45, release=0.15), sweep_noise(0.35, 0.1, 0.5, 0.3, 8), offsets=[0, 0.05])
    # --- player table
    C["SFX-Jump"] = tone(0.14, 330, 760, "square", 0.32, release=0.06, duty=0.25)
    C["SFX-Dash"] = sweep_noise(0.22, 0.08, 0.6, 0.55, 11)
    C["SFX-Landing"] = mix(tone(0.1, 140, 60, "sine", 0.6, release=0.08), noise(0.08, 0.3, 12, lowpass=0.2, decay=0.03))
    C["SFX-Walk"] = noise(0.05, 0.35, 13, lowpass=0.25, decay=0.015)
    C["SFX-Attack"] = mix(sweep_noise(0.14, 0.6, 0.15, 0.5, 14), tone(0.08, 900, 400, "saw", 0.1))
    C["SFX-Boomerang"] = tone(0.4, 500, 700, "tri", 0.4, vibrato=0.25, vib_rate=18, release=0.1)
    C["SFX-AttackBow"] = mix(tone(0.16, 420, 300, "tri", 0.45, release=0.14), noise(0.04, 0.2, 15, highpass=0.8, decay=0.02))
    C["SFX-Cannon"] = mix(tone(0.35, 110, 40, "sine", 0.7, release=0.3), noise(0.35, 0.6, 16, lowpass=0.12, decay=0.15))
    C["SFX-Wisp"] = tone(0.45, 600, 900, "sine", 0.4, vibrato=0.06, vib_rate=9, attack=0.05, release=0.25)
    C["SFX-Thunder"] = mix(noise(0.6, 0.7, 17, lowpass=0.9, decay=0.08), noise(0.8, 0.5, 18, lowpass=0.05, decay=0.4))
    C["SFX-SlammingGround"] = mix(tone(0.45, 90, 35, "sine", 0.8, release=0.4), noise(0.45, 0.6, 19, lowpass=0.1, decay=0.2))
    C["M1-Dual"] = mix(*[sweep_noise(0.12, 0.1, 0.7, 0.45, 20 + k) for k in range(3)], offsets=[0, 0.12, 0.24])
    C["M2-Dual"] = mix(tone(0.5, 1200, 300, "sine", 0.3, vibrato=0.02, release=0.3), sweep_noise(0.5, 0.5, 0.05, 0.3, 24))
    C["M1-Rashidun"] = mix(tone(0.6, 80, 30, "sine", 0.8, release=0.5), noise(0.6, 0.6, 25, lowpass=0.08, decay=0.3),
                           tone(0.3, 160, 60, "square", 0.2))
    C["M2-Rashidun"] = mix(tone(0.5, 110, 80, "saw", 0.35, vibrato=0.05, vib_rate=25), sweep_noise(0.5, 0.05, 0.3, 0.4, 26))
    C["SFX-Damaged"] = mix(noise(0.12, 0.55, 27, lowpass=0.35, decay=0.05), tone(0.15, 300, 120, "square", 0.3, duty=0.3))
    C["SFX-Dead"] = seq([(note(67), 0.15), (note(63), 0.15), (note(60), 0.15), (note(55), 0.4)], "tri", 0.45)
    C["SFX-Revive"] = seq([(note(60), 0.07), (note(64), 0.07), (note(67), 0.07), (note(72), 0.07), (note(76), 0.25)], "square", 0.28, duty=0.25)
    C["SFX-Despawn"] = mix(tone(0.5, 1500, 200, "tri", 0.35, release=0.2), sweep_noise(0.5, 0.5, 0.02, 0.15, 28))
    C["SFX-Heal"] = mix(seq([(note(76), 0.08), (note(81), 0.08), (note(88), 0.2)], "sine", 0.4),
                        tone(0.4, note(100), kind="sine", vol=0.08, vibrato=0.02), offsets=[0, 0.05])
    C["SFX-CollideCommon"] = seq([(note(79), 0.05), (note(84), 0.12)], "square", 0.28, duty=0.25)
    C["SFX-CollideUncommon"] = seq([(note(79), 0.05), (note(83), 0.05), (note(86), 0.16)], "square", 0.28, duty=0.25)
    C["SFX-CollideRare"] = mix(seq([(note(79), 0.05), (note(84), 0.05), (note(88), 0.05), (note(91), 0.25)], "square", 0.26, duty=0.25),
                               tone(0.4, note(103), kind="sine", vol=0.1, vibrato=0.02), offsets=[0, 0.15])
    # --- enemy table
    C["SFX-EnemyDamaged"] = mix(noise(0.1, 0.5, 29, lowpass=0.3, decay=0.04), tone(0.1, 220, 110, "square", 0.22, duty=0.4))
    C["SFX-EnemyDead"] = mix(tone(0.35, 300, 60, "square", 0.3, duty=0.3, release=0.25), noise(0.3, 0.35, 30, lowpass=0.2, decay=0.12))
    C["SFX-Frozen Dead"] = mix(noise(0.4, 0.6, 31, lowpass=1.0, highpass=0.6, decay=0.12), tone(0.4, 2400, 1800, "sine", 0.2, release=0.3))
    C["SFX-EnemyAttack"] = mix(sweep_noise(0.16, 0.3, 0.08, 0.45, 32), tone(0.12, 180, 120, "saw", 0.18))
    C["SFX-Charging"] = mix(*[noise(0.12, 0.5, 33 + k, lowpass=0.12, decay=0.05) for k in range(6)],
                            tone(0.75, 70, 70, "saw", 0.15, attack=0.02, release=0.05),
                            offsets=[k * 0.125 for k in range(6)] + [0])
    # --- local and wired tables
    C["SFX-Pop"] = tone(0.07, 500, 1200, "sine", 0.5, release=0.05)
    C["SFX-CrystalGrounded"] = mix(tone(0.3, 120, 50, "sine", 0.7, release=0.25), tone(0.5, 1800, 1700, "sine", 0.15, release=0.45))
    C["SFX-CrystalDestroyed"] = mix(noise(0.5, 0.6, 40, highpass=0.5, decay=0.15), seq([(2637, 0.06), (2093, 0.06), (1568, 0.2)], "sine", 0.2))
    C["SFX-Common"] = seq([(note(72), 0.06), (note(79), 0.14)], "square", 0.28, duty=0.25)
    C["SFX-Uncommon"] = seq([(note(72), 0.06), (note(76), 0.06), (note(83), 0.18)], "square", 0.28, duty=0.25)
    C["SFX-Rare"] = mix(seq([(note(72), 0.07), (note(76), 0.07), (note(79), 0.07), (note(84), 0.07), (note(88), 0.3)], "square", 0.25, duty=0.25),
                        tone(0.5, note(96), kind="tri", vol=0.12, vibrato=0.015), offsets=[0, 0.25])
    C["Opening"] = mix(tone(1.0, 55, 65, "saw", 0.3, attack=0.2, release=0.3, vibrato=0.02, vib_rate=3),
                       sweep_noise(1.0, 0.02, 0.08, 0.3, 41, attack=0.2))
    C["Activating"] = mix(tone(0.9, 200, 900, "square", 0.22, attack=0.05, release=0.1, duty=0.3), sweep_noise(0.9, 0.02, 0.5, 0.25, 42))
    C["Activated"] = mix(*[tone(0.8, note(n), kind="tri", vol=0.3, attack=0.01, release=0.6) for n in (72, 76, 79, 84)],
                         noise(0.6, 0.15, 43, highpass=0.7, decay=0.3))
    C["Destroyed"] = mix(noise(0.8, 0.7, 44, lowpass=0.6, decay=0.3), tone(0.8, 100, 30, "sine", 0.6, release=0.6),
                         seq([(2637, 0.05), (1975, 0.05), (1318, 0.3)], "sine", 0.2), offsets=[0, 0, 0.05])
    C["Landing"] = mix(tone(0.7, 70, 25, "sine", 0.9, release=0.6), noise(0.7, 0.7, 45, lowpass=0.07, decay=0.4))
    C["Spawn"] = mix(seq([(note(84), 0.05), (note(91), 0.05), (note(96), 0.18)], "sine", 0.35), sweep_noise(0.3, 0.1, 0.6, 0.1, 46))
    C["Buy"] = mix(tone(0.05, 2000, 2000, "square", 0.2, duty=0.25), seq([(note(88), 0.08), (note(93), 0.25)], "sine", 0.4), offsets=[0, 0.04])
    C["Grounded"] = mix(tone(0.08, 300, 150, "sine", 0.5), noise(0.05, 0.3, 47, lowpass=0.4, decay=0.02))
    C["Common"] = seq([(note(76), 0.05), (note(81), 0.12)], "tri", 0.45)
    C["Uncommon"] = seq([(note(76), 0.05), (note(80), 0.05), (note(85), 0.15)], "tri", 0.45)
    C["Rare"] = mix(seq([(note(76), 0.05), (note(81), 0.05), (note(85), 0.05), (note(88), 0.25)], "tri", 0.45),
                    tone(0.4, note(100), kind="sine", vol=0.12, vibrato=0.02), offsets=[0, 0.15])
    C["Attack"] = mix(tone(0.2, 700, 200, "saw", 0.3, release=0.15), noise(0.15, 0.3, 48, lowpass=0.5, decay=0.06))
    C["Spawn SFX"] = mix(tone(0.45, 300, 1200, "sine", 0.4, release=0.2), sweep_noise(0.45, 0.05, 0.5, 0.15, 49))
    C["Click"] = mix(tone(0.04, 900, 700, "square", 0.3, duty=0.3), noise(0.03, 0.2, 50, decay=0.01))
    C["Typing"] = mix(noise(0.025, 0.3, 51, highpass=0.5, decay=0.008), tone(0.02, 1800, 1500, "square", 0.12))
    return C


# ---------------------------------------------------------------- music

TRACKS = {
    # name: (bpm, bars, root, scale, progression (scale degrees), lead density, drum style, lead wave)
    "BGM-MainMenu": (96, 6, 57, "minor", [0, 5, 3, 4, 5, 4], 0.5, "soft", "square"),
    "BGM-PreparationScene": (104, 6, 60, "major", [0, 4, 5, 3, 1, 4], 0.45, "soft", "tri"),
    "BGM-Jungle": (128, 8, 62, "dorian", [0, 3, 0, 4], 0.7, "drive", "square"),
    "BGM-Desert": (124, 8, 64, "phrygian", [0, 1, 0, 6], 0.6, "march", "saw"),
    "BGM-Snow": (100, 6, 59, "minor", [0, 5, 6, 4, 5, 4], 0.5, "soft", "tri"),
    "BGM-Gameplay": (132, 8, 60, "minor", [0, 6, 5, 4], 0.7, "drive", "square"),
    "BGM-Cutscene": (84, 4, 55, "minor", [0, 3, 5, 4], 0.35, "none", "tri"),
}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10],
          "phrygian": [0, 1, 4, 5, 7, 8, 10]}


def render_track(name):
    bpm, bars, root, scale_name, prog, density, drums, lead_wave = TRACKS[name]
    scale = SCALES[scale_name]
    beat = 60.0 / bpm
    bar = beat * 4
    total = int(bar * bars * RATE)
    buf = [0.0] * total
    g = Noise(seed_of(name))

    def deg(d, octave=0):
        return root + scale[d % 7] + 12 * (d // 7 + octave)

    def put(samples, start):
        s = int(start * RATE)
        for i, v in enumerate(samples):
            buf[(s + i) % total] += v   # tails wrap round: the loop is seamless

    for b in range(bars):
        chord = prog[b % len(prog)]
        t0 = b * bar
        # bass: root and fifth in eighths
        for k in range(8):
            d = chord if k % 4 != 2 else chord + 4
            put(tone(beat / 2 * 0.9, note(deg(d, -2)), kind="tri", vol=0.35, release=0.05), t0 + k * beat / 2)
        # arpeggio on sixteenths, soft
        if name != "BGM-Cutscene":
            for k in range(16):
                d = chord + [0, 2, 4, 7][k % 4]
                put(tone(beat / 4 * 0.8, note(deg(d, 0)), kind="square", vol=0.06, duty=0.125, release=0.03), t0 + k * beat / 4)
        # lead: a phrase repeated every two bars with a variation
        phrase_seed = Noise(seed_of(name) + (b % 2) * 17 + (b // 4) * 3)
        k = 0
        while k < 8:
            r = (phrase_seed.next() + 1) / 2
            length = 1 if r < 0.6 else 2
            if (phrase_seed.next() + 1) / 2 < density:
                step = int((phrase_seed.next() + 1) * 3.5)
                d = chord + [0, 2, 4, 1, 3, 5, 7][step % 7]
                dur = beat / 2 * length
                put(tone(dur * 0.9, note(deg(d, 1)), kind=lead_wave, vol=0.16, duty=0.25, release=dur * 0.4,
                         vibrato=0.004, vib_rate=5), t0 + k * beat / 2)
            k += length
        # pads for the calm tracks
        if drums in ("soft", "none"):
            for d in (0, 2, 4):
                put(tone(bar * 0.98, note(deg(chord + d, 0)), kind="sine", vol=0.05, attack=0.2, release=0.3), t0)
        # drums
        for k in range(16):
            t = t0 + k * beat / 4
            if drums == "none":
                continue
            kick = k in (0, 8) if drums == "soft" else k in (0, 6, 8, 10) if drums == "drive" else k in (0, 4, 8, 12)
            snare = k in (4, 12)
            hat = (k % 2 == 0) if drums != "soft" else (k % 4 == 2)
            if kick:
                put(tone(0.12, 120, 45, "sine", 0.55, release=0.1), t)
            if snare and drums != "soft":
                put(noise(0.1, 0.28, seed_of(name) + b * 16 + k, lowpass=0.6, decay=0.04), t)
            if snare and drums == "soft":
                put(noise(0.06, 0.12, seed_of(name) + b * 16 + k, lowpass=0.5, decay=0.03), t)
            if hat:
                put(noise(0.03, 0.1, seed_of(name) + b * 32 + k, highpass=0.7, decay=0.01), t)
    return buf


def write_music(name, out_dir):
    encoder = shutil.which("oggenc")
    if not encoder:
        raise SystemExit("audio: oggenc (Debian's vorbis-tools) is needed to encode the music loops")
    samples = render_track(name)
    wav_path = os.path.join(out_dir, name + ".wav")
    write_wav(wav_path, samples)
    ogg_path = os.path.join(out_dir, name + ".ogg")
    subprocess.run([encoder, "-Q", "-q", "2", "--serial", str(seed_of(name) % 100000 + 1), "-o", ogg_path, wav_path], check=True)
    os.remove(wav_path)
    return name + ".ogg"


def generate():
    sounds_dir = os.path.join(common.CONTENT_ROOT, "Sounds")
    music_dir = os.path.join(common.CONTENT_ROOT, "Music")
    os.makedirs(sounds_dir, exist_ok=True)
    os.makedirs(music_dir, exist_ok=True)
    index = {"sampleRate": RATE, "format": "PCM16 mono", "sounds": {}, "music": {}}
    for name, samples in cues().items():
        write_wav(os.path.join(sounds_dir, name + ".wav"), samples, QUIET.get(name, 0.8))
        index["sounds"][name] = {"file": "Sounds/%s.wav" % name, "seconds": round(len(samples) / RATE, 3)}
    for name in TRACKS:
        f = write_music(name, music_dir)
        index["music"][name] = {"file": "Music/" + f, "loop": True,
                                "seconds": round(TRACKS[name][1] * 4 * 60.0 / TRACKS[name][0], 3)}
    # the cutscene's own table names its music cue "BGM"
    index["music"]["BGM-Cutscene"]["cue"] = "BGM"
    with open(os.path.join(sounds_dir, "cues.json"), "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
