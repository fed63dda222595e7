"""The four suit signs as vector shapes, drawn at any size and either way up."""

import math

RED = (200, 16, 30)
BLACK = (18, 18, 22)

# suit number as in the game: 1 diamonds, 2 hearts, 3 spades, 4 clubs
FOLDER = {1: "caro", 2: "coeur", 3: "pic", 4: "trefle"}
COLOUR = {1: RED, 2: RED, 3: BLACK, 4: BLACK}


def _heart_points(n=160):
    """Unit heart, point down, about 1 wide, centred on its box."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((x, y))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    w = max(xs) - min(xs)
    return [((x - cx) / w, (y - cy) / w) for x, y in pts]


def _diamond_points(n=40):
    """Unit diamond with slightly hollow sides, 0.8 wide and 1.1 high."""
    top, right, bottom, left = (0, -0.55), (0.4, 0), (0, 0.55), (-0.4, 0)
    pts = []
    for a, b in ((top, right), (right, bottom), (bottom, left), (left, top)):
        for i in range(n):
            t = i / n
            x = a[0] + (b[0] - a[0]) * t
            y = a[1] + (b[1] - a[1]) * t
            sag = 0.06 * math.sin(math.pi * t)  # pull each side towards the centre
            d = math.hypot(x, y) or 1
            pts.append((x - sag * x / d, y - sag * y / d))
    return pts


def _stem(top_y, bottom_y, half_top, half_bottom, n=20):
    """A stem that flares into a foot, as a polygon."""
    pts = []
    for i in range(n + 1):  # right side, curving outwards at the foot
        t = i / n
        pts.append((half_top + (half_bottom - half_top) * t ** 2.2, top_y + (bottom_y - top_y) * t))
    for i in range(n, -1, -1):
        t = i / n
        pts.append((-(half_top + (half_bottom - half_top) * t ** 2.2), top_y + (bottom_y - top_y) * t))
    return pts


HEART = _heart_points()
DIAMOND = _diamond_points()


def shapes(suit):
    """The suit as a list of ('poly', points) and ('circle', (x, y, r)) in unit coordinates (y down)."""
    if suit == 1:
        return [("poly", DIAMOND)]
    if suit == 2:
        return [("poly", [(x, y * 1.02) for x, y in HEART])]
    if suit == 3:
        blade = [(x * 1.0, -y * 1.05 - 0.1) for x, y in HEART]
        return [("poly", blade), ("poly", _stem(0.05, 0.52, 0.035, 0.2))]
    r = 0.235
    return [("circle", (0, -0.28, r)), ("circle", (-0.255, 0.1, r)), ("circle", (0.255, 0.1, r)),
            ("poly", [(0, -0.15), (0.16, 0.14), (0, 0.2), (-0.16, 0.14)]),
            ("poly", _stem(0.05, 0.54, 0.035, 0.2))]


def draw_suit(draw, suit, cx, cy, size, colour, flip=False):
    """Draw a suit sign about size pixels wide centred at (cx, cy); flip turns it upside down."""
    s = -size if flip else size
    for kind, data in shapes(suit):
        if kind == "poly":
            draw.polygon([(cx + x * s, cy + y * s) for x, y in data], fill=colour)
        else:
            x, y, r = data
            px, py, pr = cx + x * s, cy + y * s, r * size
            draw.ellipse((px - pr, py - pr, px + pr, py + pr), fill=colour)
