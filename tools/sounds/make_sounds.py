#!/usr/bin/env python3
"""Makes the game's sound clips: guns, reloading, footsteps, the creatures' calls and deaths, the
interface's click, a target's fall, the bullet camera's whoosh, the vehicles' loops and the worlds'
wind beds.

Every clip is synthesised from oscillators and noise, seeded by its own name, so the same files come
out on every run: 22050 Hz mono 16-bit WAV, short, under content/sounds. Run it after changing a
recipe and commit what it writes.

    tools/sounds/make_sounds.py [OUT_DIR]           (default: content/sounds)
    tools/sounds/make_sounds.py --check [DIR]       exit 1 when the files there differ from the recipes
"""

import argparse
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi


# ---- Building blocks ------------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def tone(seconds, freq, shape="sine", vibrato=(0.0, 0.0)):
    """An oscillator; freq is a number or a function of the time in seconds."""
    out, phase = [], 0.0
    depth, speed = vibrato
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if depth:
            f *= 1.0 + depth * math.sin(TAU * speed * t)
        phase = (phase + f / RATE) % 1.0
        if shape == "sine":
            out.append(math.sin(TAU * phase))
        elif shape == "saw":
            out.append(2.0 * phase - 1.0)
        elif shape == "square":
            out.append(1.0 if phase < 0.5 else -1.0)
        else:  # a rounder saw: the first four harmonics
            out.append(sum(math.sin(TAU * phase * k) / k for k in range(1, 5)) * 0.6)
    return out


def envelope(samples, attack, decay):
    """A quick rise, then an exponential fall: decay is the time to fall to a third."""
    a = max(int(attack * RATE), 1)
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        level = i / a if i < a else math.exp(-(t - attack) / decay)
        out.append(s * level)
    return out


def shaped(samples, points):
    """Scales by a curve through (seconds, level) points, straight between them."""
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        for (t0, v0), (t1, v1) in zip(points, points[1:]):
            if t0 <= t <= t1:
                level = v0 + (v1 - v0) * (t - t0) / max(t1 - t0, 1e-9)
                break
        else:
            level = points[-1][1] if t > points[-1][0] else points[0][1]
        out.append(s * level)
    return out


def lowpass(samples, cutoff):
    """One pole; cutoff is a number or a function of the time in seconds."""
    out, y = [], 0.0
    for i, s in enumerate(samples):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += k * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def bandpass(samples, centre, q):
    """A resonant band (biquad); centre is a number or a function of the time in seconds."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, s in enumerate(samples):
        f = centre(i / RATE) if callable(centre) else centre
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2.0 * q)
        b0, a0, a1, a2 = alpha, 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
        y = (b0 * s - b0 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, s, y1, y
        out.append(y)
    return out


def mix(*parts):
    """Sums (gain, samples, start seconds) parts into one clip as long as the longest."""
    length = max(int(start * RATE) + len(s) for _, s, start in parts)
    out = [0.0] * length
    for gain, s, start in parts:
        at = int(start * RATE)
        for i, v in enumerate(s):
            out[at + i] += gain * v
    return out


def drive(samples, amount):
    """Soft clipping: a louder, rougher sound."""
    return [math.tanh(amount * s) for s in samples]


def looped(samples, fade):
    """Folds the last `fade` seconds over the start so the clip runs on into itself unbroken."""
    n = int(fade * RATE)
    body, tail = samples[:-n], samples[-n:]
    for i in range(n):
        w = i / n
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def normalised(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


# ---- The game's clips -----------------------------------------------------------------------------

def gunshot(rng, length, crack, boom, body, tail):
    """A crack of bright noise, a low boom that drops in pitch, and the air ringing after."""
    n = noise(rng, length)
    sharp = envelope(highpass(n, crack), 0.001, 0.025)
    thump = envelope(tone(length, lambda t: boom * (1.0 + 2.5 * math.exp(-t / 0.02))), 0.001, body)
    rumble = envelope(lowpass(noise(rng, length), 900), 0.002, tail)
    return drive(mix((1.0, sharp, 0), (0.9, thump, 0), (0.6, rumble, 0)), 2.0)


def reload(rng):
    """The magazine out, the magazine in, the bolt forward: three metal clicks."""
    def click(freq, seconds):
        knock = envelope(highpass(noise(rng, seconds), 2000), 0.0005, 0.006)
        ring = envelope(tone(seconds, freq), 0.0005, 0.03)
        return mix((0.8, knock, 0), (0.3, ring, 0))
    return mix((0.7, click(2300, 0.12), 0.0), (1.0, click(1700, 0.12), 0.22), (0.9, click(3100, 0.2), 0.5))


def footstep(rng):
    """A boot on grass and earth: a soft low thud with a little crunch."""
    thud = envelope(lowpass(noise(rng, 0.2), 300), 0.004, 0.04)
    crunch = envelope(bandpass(noise(rng, 0.2), 2500, 1.5), 0.01, 0.03)
    return mix((1.0, thud, 0), (0.35, crunch, 0.01))


def ui_click(rng):
    blip = envelope(tone(0.05, 1800), 0.0005, 0.008)
    tick = envelope(highpass(noise(rng, 0.05), 4000), 0.0002, 0.002)
    return mix((1.0, blip, 0), (0.4, tick, 0))


def target_fall(rng):
    """A wooden target hits the ground, bounces once and settles."""
    def knock(pitch, seconds, level):
        wood = envelope(tone(seconds, lambda t: pitch * (1.0 + 0.3 * math.exp(-t / 0.01)), "round"), 0.001, 0.06)
        hit = envelope(bandpass(noise(rng, seconds), 700, 2.0), 0.001, 0.02)
        return [level * v for v in mix((1.0, wood, 0), (0.8, hit, 0))]
    return mix((1.0, knock(110, 0.35, 1.0), 0), (1.0, knock(130, 0.3, 0.45), 0.22), (1.0, knock(150, 0.2, 0.2), 0.36))


def cage_creak(rng):
    """An iron cage swinging on its chain: a dry scrape that rises and sags, then a clank."""
    scrape = [abs(v) ** 3 * (1 if v > 0 else -1) for v in tone(0.7, lambda t: 9 + 5 * math.sin(TAU * t / 1.4))]
    rub = bandpass(noise(rng, 0.7), lambda t: 500 + 350 * math.sin(TAU * t / 1.4), 6.0)
    creak = shaped([s * r * 6.0 for s, r in zip(scrape, rub)], [(0, 0), (0.1, 1), (0.55, 0.8), (0.7, 0)])
    clank = envelope(mix((1.0, tone(0.3, 820, "round"), 0), (0.6, tone(0.3, 1310), 0)), 0.001, 0.05)
    return mix((1.0, creak, 0), (0.5, clank, 0.62))


def whoosh(rng):
    """Air torn by the bullet; loops for as long as the camera rides it."""
    air = noise(rng, 1.2)
    swirl = bandpass(air, lambda t: 900 + 500 * math.sin(TAU * t / 1.0 * 2), 3.0)
    hiss = highpass(air, 3000)
    return looped(mix((1.0, swirl, 0), (0.15, hiss, 0)), 0.2)


def wind_bed(rng, seconds, body, gusts, whistle, hiss):
    """Air moving over open ground: low rumbling noise that swells in slow gusts, a hollow whistle that
    rises with them, and a thin hiss on top. body is the rumble's cutoff; gusts (count, depth) are
    whole swells over the clip, so the loop ends where it began; whistle (centre, spread, q) a band that
    follows the gusts."""
    count, depth = gusts
    phase = rng.uniform(0.0, 1.0)

    def gust(t):  # 0 .. 1, smooth, a whole number of swells over the clip
        a = 0.5 + 0.5 * math.sin(TAU * (count * t / seconds + phase))
        b = 0.5 + 0.5 * math.sin(TAU * (2 * count * t / seconds + 2 * phase) + 1.3)
        return (0.7 * a + 0.3 * b) ** 1.5
    rumble = lowpass(lowpass(noise(rng, seconds), body), body)
    level = [1.0 - depth + depth * gust(i / RATE) for i in range(int(seconds * RATE))]
    centre, spread, q = whistle
    howl = bandpass(noise(rng, seconds), lambda t: centre + spread * gust(t), q)
    air = highpass(noise(rng, seconds), 4000)
    return mix((1.0, [r * v for r, v in zip(rumble, level)], 0),
               (0.5, [h * v * v for h, v in zip(howl, level)], 0),
               (hiss, [a * v for a, v in zip(air, level)], 0))


def bird(rng, pitch):
    """A small bird far off: two or three quick falling chirps."""
    def chirp(k):
        f0 = pitch * rng.uniform(0.9, 1.1)
        c = tone(0.07, glide(f0 * 1.25, f0, 0.07), vibrato=(0.02, 40))
        return shaped(c, [(0, 0), (0.01, 1), (0.05, 0.6), (0.07, 0)])
    return pulses(rng, rng.choice([2, 3]), 0.11, chirp)


def jungle_wind(rng):
    """A warm, soft wind through the trees, with birds calling far off now and then."""
    seconds, fade = 8.0, 0.5
    bed = wind_bed(rng, seconds + fade, 350, (2, 0.45), (600, 250, 2.0), 0.04)
    calls = []
    at = 0.6
    while at < seconds - 0.6:  # none in the crossfade, where the loop folds back onto its start
        calls.append((rng.uniform(0.12, 0.2), lowpass(bird(rng, rng.uniform(2600, 3800)), 5000), at))
        at += rng.uniform(1.2, 2.6)
    return looped(mix((1.0, bed, 0), *calls), fade)


def arctic_wind(rng):
    """A cold wind over snow: thinner and higher, in strong gusts that whistle."""
    seconds, fade = 8.0, 0.5
    return looped(wind_bed(rng, seconds + fade, 700, (3, 0.8), (1100, 700, 4.0), 0.12), fade)


def engine_idle(rng):
    """A diesel ticking over; the loop's 2 seconds hold whole cycles of every part, and the rattle's
    noise is folded over the start so that the seam does not click."""
    firing = tone(2.2, 30, "round")
    chug = [v * (0.6 + 0.4 * math.sin(TAU * 7.5 * i / RATE)) for i, v in enumerate(firing)]
    rattle = lowpass(noise(rng, 2.2), 400)
    return looped(mix((1.0, lowpass(drive(chug, 1.5), 500), 0), (0.3, rattle, 0)), 0.2)


def rotor(rng):
    """Blades beating the air, five a second."""
    beat = [math.exp(-((i / RATE) % 0.2) / 0.035) for i in range(RATE)]
    chop = [b * v for b, v in zip(beat, lowpass(noise(rng, 1.0), 600))]
    hum = tone(1.0, 45, "round")
    return mix((1.0, chop, 0), (0.25, hum, 0))


def voice(rng, seconds, pitch, formants, shape="round", rasp=0.0, vibrato=(0.0, 0.0), level=None):
    """A call: a buzzing source through resonances, rough with noise, shaped in loudness.
    pitch is a function of time; formants are (centre, q, gain) bands."""
    source = tone(seconds, pitch, shape, vibrato)
    if rasp:
        grit = lowpass(noise(rng, seconds), 1500)
        source = [s * (1.0 - rasp + rasp * abs(g) * 3.0) for s, g in zip(source, grit)]
    out = mix(*[(gain, bandpass(source, centre, q), 0) for centre, q, gain in formants])
    out = mix((1.0, out, 0), (0.15, source, 0))
    return shaped(out, level or [(0, 0), (0.03, 1), (seconds * 0.7, 0.8), (seconds, 0)])


def glide(start, end, seconds, bend=1.0):
    return lambda t: start + (end - start) * min(t / seconds, 1.0) ** bend


def pulses(rng, count, gap, make):
    """The same sound `count` times, `gap` seconds apart, each a little different."""
    return mix(*[(rng.uniform(0.8, 1.0), make(k), k * gap) for k in range(count)])


# Each species: its call and its death, a call that breaks and falls away.
def calls(rng):
    c = {}
    c["deer_call"] = voice(rng, 0.7, glide(480, 640, 0.7, 0.5), [(900, 4, 1.0), (2200, 5, 0.5)], vibrato=(0.03, 9))
    c["deer_death"] = voice(rng, 1.0, glide(620, 260, 1.0), [(850, 4, 1.0), (2000, 5, 0.4)], vibrato=(0.06, 11),
                            rasp=0.3)
    c["boar_grunt"] = pulses(rng, 3, 0.3, lambda k: voice(rng, 0.22, glide(95 + 10 * k, 80, 0.22),
                                                             [(400, 3, 1.0), (900, 4, 0.4)], "saw", rasp=0.6))
    c["boar_death"] = voice(rng, 1.1, glide(160, 60, 1.1), [(500, 3, 1.0), (1100, 4, 0.5)], "saw", rasp=0.7,
                            vibrato=(0.08, 13))
    c["leopard_growl"] = voice(rng, 1.3, glide(70, 85, 1.3, 0.5), [(300, 2, 1.0), (800, 3, 0.6)], "saw",
                               rasp=0.8, vibrato=(0.05, 23))
    c["leopard_death"] = voice(rng, 1.0, glide(240, 70, 1.0), [(450, 2, 1.0), (1200, 3, 0.5)], "saw", rasp=0.6)
    c["raptor_screech"] = voice(rng, 0.8, glide(1300, 2300, 0.4, 0.7), [(2400, 3, 1.0), (4200, 4, 0.5)], "saw",
                                rasp=0.4, vibrato=(0.04, 31))
    c["raptor_death"] = voice(rng, 1.1, glide(2000, 600, 1.1), [(2200, 3, 1.0), (3800, 4, 0.4)], "saw",
                              rasp=0.5, vibrato=(0.07, 19))
    c["trex_roar"] = voice(rng, 1.8, lambda t: 55 + 40 * math.sin(math.pi * min(t / 1.8, 1.0)),
                           [(250, 2, 1.0), (600, 2, 0.7), (1400, 3, 0.3)], "saw", rasp=0.9, vibrato=(0.05, 17),
                           level=[(0, 0), (0.2, 1), (1.2, 0.9), (1.8, 0)])
    c["trex_death"] = voice(rng, 2.2, glide(120, 35, 2.2), [(220, 2, 1.0), (550, 2, 0.6)], "saw", rasp=0.9,
                            vibrato=(0.1, 7), level=[(0, 0), (0.1, 1), (1.5, 0.7), (2.2, 0)])
    c["reindeer_grunt"] = pulses(rng, 2, 0.35, lambda k: voice(rng, 0.25, glide(130, 105, 0.25),
                                                                  [(500, 3, 1.0), (1300, 4, 0.4)], rasp=0.4))
    c["reindeer_death"] = voice(rng, 0.9, glide(240, 90, 0.9), [(550, 3, 1.0), (1400, 4, 0.4)], rasp=0.5)
    c["fox_bark"] = pulses(rng, 2, 0.28, lambda k: voice(rng, 0.14, glide(780, 560, 0.14),
                                                            [(1500, 3, 1.0), (3000, 4, 0.5)], rasp=0.3))
    c["fox_death"] = voice(rng, 0.8, glide(1000, 380, 0.8), [(1600, 3, 1.0), (3100, 4, 0.4)], vibrato=(0.08, 12))
    c["wolf_howl"] = voice(rng, 2.0, lambda t: 380 + 200 * math.sin(math.pi * min(t / 1.6, 1.0)) ** 0.7,
                           [(800, 4, 1.0), (1600, 5, 0.3)], "sine", vibrato=(0.015, 5),
                           level=[(0, 0), (0.3, 1), (1.6, 0.8), (2.0, 0)])
    c["wolf_death"] = voice(rng, 1.0, glide(700, 250, 1.0), [(900, 4, 1.0), (1800, 5, 0.4)], vibrato=(0.1, 14))
    c["bear_roar"] = voice(rng, 1.5, glide(90, 130, 0.6, 0.6), [(350, 2, 1.0), (900, 3, 0.6)], "saw", rasp=0.8,
                           vibrato=(0.06, 19))
    c["bear_death"] = voice(rng, 1.6, glide(160, 50, 1.6), [(320, 2, 1.0), (850, 3, 0.5)], "saw", rasp=0.8)
    c["cattle_moo"] = voice(rng, 1.3, glide(150, 120, 1.3), [(350, 3, 1.0), (700, 4, 0.6), (1800, 5, 0.2)],
                            "saw", level=[(0, 0), (0.15, 1), (1.0, 0.9), (1.3, 0)])
    c["cattle_death"] = voice(rng, 1.2, glide(180, 70, 1.2), [(380, 3, 1.0), (750, 4, 0.5)], "saw", rasp=0.4)
    c["dog_bark"] = pulses(rng, 2, 0.3, lambda k: voice(rng, 0.16, glide(520, 380, 0.16),
                                                           [(1000, 3, 1.0), (2200, 4, 0.5)], "saw", rasp=0.5))
    c["dog_death"] = voice(rng, 0.9, glide(900, 300, 0.9), [(1100, 3, 1.0), (2400, 4, 0.4)], vibrato=(0.1, 10))
    c["penguin_squawk"] = pulses(rng, 3, 0.18, lambda k: voice(rng, 0.14, 620 + 40 * k,
                                                                  [(1200, 5, 1.0), (2600, 6, 0.5)], "square"))
    c["penguin_death"] = voice(rng, 0.7, glide(700, 300, 0.7), [(1200, 5, 1.0), (2500, 6, 0.4)], "square")
    c["villager_shout"] = voice(rng, 0.6, glide(240, 200, 0.6), [(lambda t: 700 + 500 * min(t / 0.2, 1.0), 5, 1.0),
                                                                  (2300, 6, 0.4)], "saw")
    c["villager_death"] = voice(rng, 0.9, glide(300, 150, 0.9), [(800, 5, 1.0), (1200, 6, 0.5)], "saw",
                                rasp=0.3)
    c["ranger_shout"] = voice(rng, 0.6, glide(190, 160, 0.6), [(lambda t: 650 + 450 * min(t / 0.2, 1.0), 5, 1.0),
                                                                (2200, 6, 0.4)], "saw")
    c["ranger_death"] = voice(rng, 0.9, glide(240, 120, 0.9), [(750, 5, 1.0), (1150, 6, 0.5)], "saw", rasp=0.3)
    return c


def recipes():
    """Each clip's file stem and how to make it from its own seeded generator."""
    clips = {
        # Four guns, each its own voice: the MP5 short and light, the shotgun a deep boom, the
        # AK-47 a hard crack, the AWP loud with a long roll across the hills.
        "mp5_shot": lambda r: gunshot(r, 0.3, 2500, 140, 0.03, 0.08),
        "shotgun_shot": lambda r: gunshot(r, 0.7, 1200, 70, 0.09, 0.22),
        "ak47_shot": lambda r: gunshot(r, 0.45, 3200, 110, 0.05, 0.12),
        "awp_shot": lambda r: gunshot(r, 1.2, 2000, 60, 0.12, 0.45),
        "reload": reload,
        "footstep": footstep,
        "ui_click": ui_click,
        "target_fall": target_fall,
        "cage_creak": cage_creak,
        "bullet_whoosh": whoosh,
        "engine_idle": engine_idle,
        "rotor_loop": rotor,
        "jungle_wind": jungle_wind,
        "arctic_wind": arctic_wind,
    }
    return clips


def make_all():
    """Every clip as 16-bit samples, by file stem, in a fixed order."""
    made = {}
    for stem, recipe in recipes().items():
        made[stem] = recipe(random.Random(zlib.crc32(stem.encode())))
    for stem, samples in calls(random.Random(zlib.crc32(b"calls"))).items():
        made[stem] = samples
    return {stem: to_pcm(normalised(samples, 0.89)) for stem, samples in sorted(made.items())}


def to_pcm(samples):
    return [max(-32767, min(32767, int(round(s * 32767.0)))) for s in samples]


def write(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def read(path):
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            return None
        data = w.readframes(w.getnframes())
    return list(struct.unpack("<%dh" % (len(data) // 2), data))


# The clips the worlds play in a loop: each must run on from its last sample into its first.
LOOPS = ["bullet_whoosh", "engine_idle", "rotor_loop", "jungle_wind", "arctic_wind"]


def seam_click(pcm):
    """A loop clicks where the jump from its last sample back to its first is bigger than nearly every
    step inside the clip (all but one in a thousand): None when it runs on smoothly, else the jump and
    that step."""
    steps = sorted(abs(b - a) for a, b in zip(pcm, pcm[1:]))
    ordinary = steps[int(0.999 * (len(steps) - 1))]
    jump = abs(pcm[0] - pcm[-1])
    return None if jump <= ordinary else (jump, ordinary)


def check(directory, made):
    """Compares the files with the recipes; a sample may differ by a step or two where another
    machine's sine rounds differently. Each loop is checked for a click at its seam too."""
    bad = []
    for stem, pcm in made.items():
        path = os.path.join(directory, stem + ".wav")
        have = read(path) if os.path.exists(path) else None
        if have is None:
            bad.append(f"{path}: missing or not 22050 Hz mono 16-bit")
        elif len(have) != len(pcm):
            bad.append(f"{path}: {len(have)} samples where the recipe makes {len(pcm)}")
        elif any(abs(a - b) > 2 for a, b in zip(have, pcm)):
            bad.append(f"{path}: differs from what the recipe makes")
        elif stem in LOOPS and (click := seam_click(have)):
            bad.append(f"{path}: the loop clicks at its seam: a jump of {click[0]} where the clip's steps "
                       f"stay within {click[1]}")
    extra = sorted(f for f in os.listdir(directory) if f.endswith(".wav") and f[:-4] not in made)
    bad += [f"{os.path.join(directory, f)}: no recipe makes it" for f in extra]
    for line in bad:
        print(line)
    print(f"{len(made) - len(bad)} of {len(made)} clips match their recipes" if not bad else
          "run tools/sounds/make_sounds.py and commit content/sounds")
    return not bad


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.normpath(os.path.join(here, "..", "..", "content", "sounds"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", nargs="?", default=default)
    parser.add_argument("--check", action="store_true", help="compare the files in DIR with the recipes")
    args = parser.parse_args()
    made = make_all()
    if args.check:
        return 0 if check(args.dir, made) else 1
    os.makedirs(args.dir, exist_ok=True)
    total = 0
    for stem, pcm in made.items():
        write(os.path.join(args.dir, stem + ".wav"), pcm)
        total += 44 + 2 * len(pcm)
    print(f"{len(made)} clips, {total // 1024} KiB, in {args.dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
