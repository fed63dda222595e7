"""The small marks the table shows for a setting that is not the usual one: the sound is off, the trainer is on."""

import os

from PIL import ImageDraw

from . import common as C

K = C.SS
SIZE = 28  # every mark is a 28 x 28 badge, drawn in the top panel's free corner


def _s(*v):
    return tuple(int(round(x * K)) for x in v)


def _badge():
    """A dark round badge with a thin gold rim, on which a mark's symbol is drawn."""
    im, d = C.canvas(SIZE, SIZE)
    d.ellipse(_s(0.5, 0.5, SIZE - 0.5, SIZE - 0.5), fill=C.GOLD_DARK + (255,))
    d.ellipse(_s(1.8, 1.8, SIZE - 1.8, SIZE - 1.8), fill=(14, 16, 34, 255))
    return im, d


def sound_off():
    """A loudspeaker crossed out in red."""
    im, d = _badge()
    speaker = (236, 238, 246, 255)
    d.rectangle(_s(7, 11, 11, 17), fill=speaker)
    d.polygon([_s(10.5, 11), _s(16, 6.5), _s(16, 21.5), _s(10.5, 17)], fill=speaker)
    for r in (3.5, 6.5):
        d.arc(_s(15 - r, 14 - r, 15 + r, 14 + r), start=-50, end=50, fill=(180, 184, 200, 255), width=int(1.4 * K))
    red = (226, 40, 44, 255)
    d.line(_s(6, 22, 22, 6), fill=(40, 0, 0, 255), width=int(3.6 * K))
    d.line(_s(6, 22, 22, 6), fill=red, width=int(2.2 * K))
    return C.shrink(im, SIZE, SIZE)


def trainer_on():
    """A card with a green tick across it: the trainer judges each hold."""
    im, d = _badge()
    d.rounded_rectangle(_s(7.5, 6, 17.5, 20), radius=int(1.6 * K), fill=(246, 246, 250, 255),
                        outline=(120, 124, 140, 255), width=int(0.8 * K))
    d.polygon([_s(10, 10.5), _s(11.6, 8), _s(13, 10.2), _s(11.6, 12.4)], fill=(214, 28, 36, 255))  # a diamond pip
    tick = [_s(9.5, 15.5), _s(13.5, 20), _s(21.5, 9)]
    d.line(tick, fill=(0, 40, 0, 255), width=int(4.2 * K), joint="curve")
    d.line(tick, fill=(70, 210, 90, 255), width=int(2.6 * K), joint="curve")
    return C.shrink(im, SIZE, SIZE)


# Each mark's file under data/main and the function that draws it.
MARKS = (("soundoff.png", sound_off), ("trainer.png", trainer_on))


def build(data):
    """Called by make-assets: writes every mark to data/main."""
    for name, draw in MARKS:
        C.save_png(draw(), os.path.join(data, "main", name))
