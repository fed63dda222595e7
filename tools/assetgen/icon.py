"""The desktop icon: two cards of the game's deck fanned over a chip, as vector shapes.

One drawing, in a 256 x 256 box, is both written as the scalable SVG and rendered to every PNG size, so the
sizes and the SVG cannot drift apart. The 64 px picture is the data folder's icon.png (the window icon);
the other sizes and the SVG go to icons/, from where the install puts them in the hicolor theme."""

import math
import os

from PIL import Image, ImageDraw

from . import common as C
from .suits import BLACK, RED, shapes

BOX = 256
SIZES = (16, 32, 48, 64, 128, 256)
WINDOW_ICON = 64  # the size the game sets on its window, kept in the data folder

BORDER = (120, 120, 128)
WHITE = (255, 255, 255)
CHIP = (196, 20, 32)
SHADOW = (0, 0, 0)

CARD_W, CARD_H, CARD_R = 116, 168, 10

# Letters as outlines in a unit box (y down); a second ring is a hole.
LETTER = {
    "K": [[(0, 0), (0.27, 0), (0.27, 0.43), (0.68, 0), (1.0, 0), (0.52, 0.47), (1.02, 1), (0.69, 1),
           (0.34, 0.63), (0.27, 0.70), (0.27, 1), (0, 1)]],
    "A": [[(0.37, 0), (0.63, 0), (1, 1), (0.73, 1), (0.65, 0.76), (0.35, 0.76), (0.27, 1), (0, 1)],
          [(0.5, 0.27), (0.59, 0.56), (0.41, 0.56)]],
    "1": [[(0.42, 0), (0.64, 0), (0.64, 0.82), (0.8, 0.82), (0.8, 1), (0.2, 1), (0.2, 0.82), (0.4, 0.82),
           (0.4, 0.3), (0.22, 0.38), (0.18, 0.2)]],
}


def _letter(ch, x, y, w, h, colour):
    return ("path", [[(x + px * w, y + py * h) for px, py in ring] for ring in LETTER[ch]], colour, 1.0)


def _suit(suit, cx, cy, size, colour):
    """The game's suit sign (suits.shapes) about size wide, centred at (cx, cy)."""
    items = []
    for kind, data in shapes(suit):
        if kind == "poly":
            items.append(("path", [[(cx + x * size, cy + y * size) for x, y in data]], colour, 1.0))
        else:
            x, y, r = data
            items.append(("circle", (cx + x * size, cy + y * size, r * size), colour, 1.0))
    return items


def _card(cx, cy, angle, rank, suit, pip_dx=0):
    """A card centred at (cx, cy), turned angle degrees clockwise: its shadow, face, corner index and pip
    (moved pip_dx sideways, to show beside a card in front)."""
    x, y = cx - CARD_W / 2, cy - CARD_H / 2
    colour = RED if suit in (1, 2) else BLACK
    items = [("rrect", (x + 4, y + 5, CARD_W, CARD_H, CARD_R), SHADOW, 0.25),
             ("rrect", (x, y, CARD_W, CARD_H, CARD_R), BORDER, 1.0),
             ("rrect", (x + 2.5, y + 2.5, CARD_W - 5, CARD_H - 5, CARD_R - 2.5), WHITE, 1.0),
             _letter(rank, x + 9, y + 10, 22, 28, colour)]
    items += _suit(suit, x + 20, y + 52, 18, colour)
    items += _suit(suit, cx + 4 + pip_dx, cy + 10, 62, colour)
    return (angle, cx, cy, items)


def _chip(cx, cy, r):
    """A stake chip: a red disc with six white marks round its edge and a white 1 in a white ring."""
    items = [("circle", (cx + 3, cy + 4, r), SHADOW, 0.3), ("circle", (cx, cy, r), CHIP, 1.0)]
    for k in range(6):
        a0, a1 = math.radians(k * 60 - 12), math.radians(k * 60 + 12)
        steps = [a0 + (a1 - a0) * i / 8 for i in range(9)]
        outer = [(cx + r * math.sin(a), cy - r * math.cos(a)) for a in steps]
        inner = [(cx + 0.74 * r * math.sin(a), cy - 0.74 * r * math.cos(a)) for a in reversed(steps)]
        items.append(("path", [outer + inner], WHITE, 1.0))
    items += [("circle", (cx, cy, 0.64 * r), WHITE, 1.0), ("circle", (cx, cy, 0.56 * r), CHIP, 1.0),
              _letter("1", cx - 0.3 * r, cy - 0.36 * r, 0.6 * r, 0.72 * r, WHITE)]
    return (0, cx, cy, items)


def design():
    """The icon as groups (angle, centre x, centre y, items), back to front; items are
    ('rrect', (x, y, w, h, radius)), ('circle', (x, y, r)) or ('path', rings) with a colour and an opacity."""
    return [_card(92, 116, -14, "K", 2, -22), _card(152, 110, 10, "A", 3), _chip(192, 198, 46)]


# ---- the SVG ----

def _n(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _hex(colour):
    return "#%02x%02x%02x" % colour


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (BOX, BOX, BOX, BOX)]
    for angle, cx, cy, items in design():
        out.append('<g transform="rotate(%s %s %s)">' % (_n(angle), _n(cx), _n(cy)) if angle else "<g>")
        for kind, geom, colour, opacity in items:
            paint = 'fill="%s"' % _hex(colour) + ("" if opacity == 1 else ' fill-opacity="%s"' % _n(opacity))
            if kind == "rrect":
                x, y, w, h, r = geom
                out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
                           % (_n(x), _n(y), _n(w), _n(h), _n(r), paint))
            elif kind == "circle":
                x, y, r = geom
                out.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (_n(x), _n(y), _n(r), paint))
            else:
                d = " ".join("M" + " ".join("%s,%s" % (_n(x), _n(y)) for x, y in ring) + "Z" for ring in geom)
                out.append('<path d="%s" fill-rule="evenodd" %s/>' % (d, paint))
        out.append("</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


# ---- the pictures ----

def _rrect_points(x, y, w, h, r, steps=16):
    pts = []
    for ccx, ccy, start in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                            (x + r, y + r, 180)):
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            pts.append((ccx + r * math.cos(a), ccy + r * math.sin(a)))
    return pts


def render(size):
    """The drawing as an RGBA picture of size x size, supersampled to at least 1024 px and shrunk."""
    scale = size * max(C.SS, -(-1024 // size)) / BOX
    side = int(round(BOX * scale))
    im = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    for angle, cx, cy, items in design():
        cos, sin = math.cos(math.radians(angle)), math.sin(math.radians(angle))

        def place(p):  # turn about the group's centre (clockwise on screen, as SVG's rotate), then scale
            dx, dy = p[0] - cx, p[1] - cy
            return ((cx + dx * cos - dy * sin) * scale, (cy + dx * sin + dy * cos) * scale)

        for kind, geom, colour, opacity in items:
            mask = Image.new("L", im.size, 0)
            d = ImageDraw.Draw(mask)
            if kind == "rrect":
                d.polygon([place(p) for p in _rrect_points(*geom)], fill=255)
            elif kind == "circle":
                (px, py), r = place(geom[:2]), geom[2] * scale
                d.ellipse((px - r, py - r, px + r, py + r), fill=255)
            else:  # an outline, then its holes cut out of it
                for i, ring in enumerate(geom):
                    d.polygon([place(p) for p in ring], fill=0 if i else 255)
            if opacity != 1:
                mask = mask.point(lambda a: int(round(a * opacity)))
            im.alpha_composite(C.mask_fill(mask, colour + (255,)))
    return C.shrink(im, size, size)


def build(data):
    for size in SIZES:
        name = "icon.png" if size == WINDOW_ICON else os.path.join("icons", "%dx%d.png" % (size, size))
        C.save_png(render(size), os.path.join(data, name))
    with open(os.path.join(data, "icons", "scalable.svg"), "w", encoding="ascii", newline="\n") as f:
        f.write(svg())
