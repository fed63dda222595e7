"""The seven sound effects, synthesised: 16-bit mono PCM WAV at 30000 Hz, faded in and out, never clipped."""

import array
import math
import os
import random
import sys
import wave

RATE = 30000
PEAK = 0.85  # the loudest sample of an effect, as a share of full scale
TAU = 2 * math.pi


def _silence(seconds):
    return [0.0] * int(seconds * RATE)


def _add(buf, start, samples, gain=1.0):
    """Mix samples into buf from sample index start, growing buf as needed."""
    end = start + len(samples)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, v in enumerate(samples):
        buf[start + i] += v * gain


class Bandpass:
    """Two-pole band-pass (constant peak gain), retunable while it runs."""

    def __init__(self, freq, q):
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.q = q
        self.tune(freq)

    def tune(self, freq):
        w0 = TAU * freq / RATE
        alpha = math.sin(w0) / (2 * self.q)
        a0 = 1 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2 * math.cos(w0) / a0, (1 - alpha) / a0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def _noise_burst(rng, seconds, freq, q, tau, attack=0.001):
    """Band-passed noise with a quick attack and an exponential decay."""
    bp = Bandpass(freq, q)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / tau)
        out.append(bp(rng.uniform(-1, 1)) * env)
    return out


def _tone(freq, seconds, tau, partials=((1, 1.0),), attack=0.002):
    """A struck tone: sine partials (ratio, level) with an exponential decay."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / tau)
        out.append(env * sum(level * math.sin(TAU * freq * ratio * t) for ratio, level in partials))
    return out


def _finish(buf, fade_in=0.003, fade_out=0.006, peak=PEAK):
    """Fade both ends with a raised cosine, so the first and last samples are 0, and scale to the common peak."""
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(n_in):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        buf[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    top = max(abs(v) for v in buf) or 1.0
    return [v * peak / top for v in buf]


def _write(path, buf):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array("h", (max(-32000, min(32000, int(round(v * 32767)))) for v in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def flick():
    """A card snapped onto the table: a bright papery snap over a soft low thump."""
    rng = random.Random(101)
    buf = _noise_burst(rng, 0.14, 3200, 0.9, 0.018)
    _add(buf, 0, _noise_burst(rng, 0.14, 900, 0.7, 0.03), 0.5)
    _add(buf, 0, _tone(170, 0.1, 0.02), 0.35)
    return _finish(buf)


def shuffle():
    """A riffle: forty-odd card edges slapping, fastest in the middle, then the cards squared up."""
    rng = random.Random(202)
    buf = _silence(0.9)
    t = 0.03
    while t < 0.66:
        speed = math.sin(math.pi * (t - 0.03) / 0.63)  # 0 at the ends, 1 in the middle
        click = _noise_burst(rng, 0.03, rng.uniform(2500, 4500), 1.2, 0.004 + 0.002 * rng.random())
        _add(buf, int(t * RATE), click, rng.uniform(0.5, 1.0))
        t += 0.026 - 0.015 * speed + rng.uniform(-0.002, 0.002)
    swish = _noise_burst(rng, 0.2, 1400, 0.6, 0.07, attack=0.02)
    _add(buf, int(0.68 * RATE), swish, 0.9)
    _add(buf, int(0.7 * RATE), _noise_burst(rng, 0.05, 600, 0.8, 0.012), 0.8)
    return _finish(buf[: int(0.9 * RATE)])


def warn():
    """Two low buzzy notes falling, each struck and dying away: the hand paid nothing."""
    buf = []
    for freq, seconds in ((330.0, 0.17), (220.0, 0.26)):
        n = int(seconds * RATE)
        for i in range(n):
            t = i / RATE
            # struck, then decaying, then closed: loud only for its first few hundredths of a second
            env = min(1.0, t / 0.004) * math.exp(-t / 0.06) * min(1.0, (n - i) / (0.03 * RATE))
            v = sum(math.sin(TAU * freq * h * t) / h for h in (1, 3, 5, 7)) * 0.6
            buf.append(v * env)
        buf.extend([0.0] * int(0.015 * RATE))
    # It plays on most hands: as played, quieter than the clicks and flicks of the play itself.
    return _finish(buf, peak=0.13)


BELL = ((1, 1.0), (2.0, 0.45), (3.0, 0.2), (4.2, 0.12))


def chime():
    """A bright rising bell arpeggio: the hand paid. Let ring and faded to silence, never cut."""
    length = 1.0
    buf = _silence(length)
    for n, freq in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        _add(buf, int(n * 0.075 * RATE), _tone(freq, length - n * 0.075, 0.22, BELL), 0.8)
    return _finish(buf[: int(length * RATE)], fade_out=0.4)


def _brass(freq, seconds, level=1.0):
    """A synthetic brass note: harmonics that open up after the attack, a little late vibrato."""
    out = []
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.025) * min(1.0, (n - i) / (0.06 * RATE))
        bright = min(1.0, t / 0.05) * (0.75 + 0.25 * math.exp(-t / 0.15))
        vib = 1 + 0.004 * math.sin(TAU * 5.5 * t) * min(1.0, max(0.0, (t - 0.2) / 0.3))
        phase += TAU * freq * vib / RATE
        v = 0.0
        for h in range(1, 10):
            if freq * h > 9000:
                break
            v += math.sin(phase * h) * (bright ** (h * 0.6)) / h
        out.append(v * env * level)
    return out


def fanfare():
    """A short brass fanfare rising to a held major chord: a straight or better."""
    g4, c5, e5, g5, c6 = 392.0, 523.25, 659.25, 783.99, 1046.5
    buf = _silence(2.6)
    melody = ((0.0, 0.14, g4), (0.15, 0.14, c5), (0.30, 0.14, e5), (0.45, 0.32, g5), (0.80, 0.13, e5))
    for start, length, freq in melody:
        _add(buf, int(start * RATE), _brass(freq, length))
    for freq, level in ((c5, 0.55), (e5, 0.5), (g5, 0.55), (c6, 0.7)):
        _add(buf, int(0.95 * RATE), _brass(freq, 1.55, level))
    for n, freq in enumerate((2093.0, 2637.0, 3136.0)):
        _add(buf, int((0.97 + 0.06 * n) * RATE), _tone(freq, 1.2, 0.3, BELL), 0.25)
    # let the chord die away rather than stop
    n = len(buf)
    tail = int(0.7 * RATE)
    for i in range(tail):
        buf[n - tail + i] *= math.cos(0.5 * math.pi * i / tail)
    return _finish(buf)


SATURATION = 2.0  # drive of the whoosh's soft clipper: more raises its body, and its hiss


def whoosh():
    """Air moving as a card slides off the deck: noise swept up and down in a soft swell."""
    rng = random.Random(606)
    n = int(0.42 * RATE)
    bp = Bandpass(600, 1.1)
    lp = 0.0
    buf = []
    for i in range(n):
        x = i / n
        if i % 16 == 0:
            bp.tune(500 + 2200 * math.sin(math.pi * x) ** 1.5)
        lp += 0.35 * (rng.uniform(-1, 1) - lp)
        buf.append(bp(lp) * math.sin(math.pi * x) ** 2)
    # The game plays it at volume 10 of 255: saturated so that its body is near full scale and the pair
    # is heard within a few dB of the card flick, just under clipping.
    top = max(abs(v) for v in buf)
    buf = [math.tanh(SATURATION * v / top) for v in buf]
    return _finish(buf, fade_in=0.01, fade_out=0.02, peak=0.965)


def click():
    """A push button: a short bright tick on a woody knock."""
    rng = random.Random(707)
    buf = _tone(2300, 0.05, 0.003, ((1, 1.0), (1.5, 0.3)), attack=0.0003)
    _add(buf, 0, _tone(850, 0.05, 0.007, attack=0.0005), 0.6)
    _add(buf, 0, _noise_burst(rng, 0.05, 5000, 0.8, 0.0015, attack=0.0002), 0.8)
    return _finish(buf, fade_in=0.0015, fade_out=0.005)


SOUNDS = (("fuit", flick), ("shuffle", shuffle), ("warn", warn), ("won", chime), ("won2", fanfare),
          ("air", whoosh), ("clic", click))


def build(data):
    """Called by make-assets: writes the seven effects to data/sounds."""
    for name, make in SOUNDS:
        _write(os.path.join(data, "sounds", name + ".wav"), make())
