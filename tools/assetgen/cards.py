"""The card pictures: 52 faces, the back, and the halo, shadow and hold marks drawn around cards."""

import os

from PIL import Image, ImageDraw

from . import common as C
from .suits import COLOUR, FOLDER, draw_suit

W, H = 100, 150
K = C.SS
RADIUS = 7
RANK_TEXT = {1: "A", 11: "J", 12: "Q", 13: "K"}

# pip columns and rows of the numbered cards, in card pixels
COLS = (29, 50, 71)
TOP, BOTTOM = 31, 119
PIP = 17


def _row(f):
    return TOP + (BOTTOM - TOP) * f


LAYOUT = {  # rank -> (column, row fraction)
    2: [(1, 0), (1, 1)],
    3: [(1, 0), (1, 0.5), (1, 1)],
    4: [(0, 0), (2, 0), (0, 1), (2, 1)],
    5: [(0, 0), (2, 0), (1, 0.5), (0, 1), (2, 1)],
    6: [(0, 0), (2, 0), (0, 0.5), (2, 0.5), (0, 1), (2, 1)],
    7: [(0, 0), (2, 0), (1, 0.25), (0, 0.5), (2, 0.5), (0, 1), (2, 1)],
    8: [(0, 0), (2, 0), (1, 0.25), (0, 0.5), (2, 0.5), (1, 0.75), (0, 1), (2, 1)],
    9: [(0, 0), (2, 0), (0, 1 / 3), (2, 1 / 3), (1, 0.5), (0, 2 / 3), (2, 2 / 3), (0, 1), (2, 1)],
    10: [(0, 0), (2, 0), (1, 1 / 6), (0, 1 / 3), (2, 1 / 3), (0, 2 / 3), (2, 2 / 3), (1, 5 / 6),
         (0, 1), (2, 1)],
}


def _p(*v):
    """Card pixels to canvas pixels."""
    return tuple(x * K for x in v)


def _card_blank(fill=(255, 255, 255, 255)):
    im, d = C.canvas(W, H)
    d.rounded_rectangle(_p(0, 0, W - 1, H - 1), radius=RADIUS * K, fill=(120, 120, 128, 255))
    d.rounded_rectangle(_p(0.8, 0.8, W - 1.8, H - 1.8), radius=(RADIUS - 0.8) * K, fill=fill)
    return im, d


def _index_layer(rank, suit):
    """Rank and small suit sign of the top-left corner, on a card-sized transparent layer."""
    layer, d = C.canvas(W, H)
    colour = COLOUR[suit]
    text = RANK_TEXT.get(rank, str(rank))
    fnt = C.font(C.COND_BOLD, 20 * K)
    mask = C.text_mask(text, fnt, (30 * K, 26 * K), (15 * K, 13 * K), "mm")
    box = mask.getbbox()
    glyph = mask.crop(box)
    max_w = 15 * K
    if glyph.width > max_w:  # "10" is squeezed to the width of one column
        glyph = glyph.resize((max_w, glyph.height), Image.LANCZOS)
    cx, top = 11 * K, 4 * K
    ink = Image.new("RGBA", glyph.size, colour + (255,))
    ink.putalpha(glyph)
    layer.alpha_composite(ink, dest=(int(cx - glyph.width / 2), top))
    draw_suit(d, suit, 11 * K, 29 * K, 11 * K, colour + (255,))
    return layer


def _pips(d, rank, suit):
    colour = COLOUR[suit] + (255,)
    if rank == 1:
        draw_suit(d, suit, 50 * K, 75 * K, (52 if suit != 1 else 46) * K, colour)
        return
    for col, f in LAYOUT[rank]:
        draw_suit(d, suit, COLS[col] * K, _row(f) * K, PIP * K, colour, flip=f > 0.5)


SKIN = (246, 210, 172, 255)
LINE = (40, 28, 20, 255)
PANEL = (19, 17, 81, 133)


def _figure(rank, suit):
    """The upper half of a court card's panel: a bust, its headgear and a big rank letter."""
    layer, d = C.canvas(W, H)
    colour = COLOUR[suit] + (255,)
    gold = (232, 186, 50, 255)
    lw = max(1, int(0.7 * K))

    def poly(pts, fill, outline=LINE):
        d.polygon([_p(x, y) for x, y in pts], fill=fill, outline=outline, width=lw)

    def ell(x0, y0, x1, y1, fill, outline=LINE):
        d.ellipse(_p(x0, y0, x1, y1), fill=fill, outline=outline, width=lw)

    robe, trim = {11: ((34, 140, 70, 255), (250, 210, 60, 255)),
                  12: ((40, 90, 200, 255), (250, 210, 60, 255)),
                  13: ((190, 28, 40, 255), (250, 250, 250, 255))}[rank]

    if rank == 12:  # the queen's long hair falls behind her shoulders
        poly([(36, 38), (58, 38), (61, 64), (33, 64)], (236, 180, 50, 255))
    # shoulders and robe
    poly([(21, 76), (22, 66), (31, 59), (42, 56), (52, 56), (63, 59), (72, 66), (73, 76)], robe)
    if rank == 13:  # ermine collar
        poly([(30, 60), (41, 55), (53, 55), (64, 60), (60, 66), (47, 62), (34, 66)], trim)
        for x, y in ((36, 61), (44, 58.5), (51, 58.5), (58, 61)):
            ell(x - 0.8, y - 0.8, x + 0.8, y + 0.8, (20, 20, 20, 255), None)
    else:
        poly([(40, 56), (47, 66), (54, 56)], trim)
        d.line([_p(26, 68), _p(68, 68)], fill=trim, width=int(1.6 * K))
    # neck and face
    poly([(44, 50), (50, 50), (50.5, 57), (43.5, 57)], SKIN)
    ell(38.5, 34, 55.5, 55, SKIN)
    if rank == 13:  # full white beard and moustache
        poly([(39, 46), (41, 53), (47, 61), (53, 53), (55, 46), (52, 50), (42, 50)], (236, 236, 240, 255))
        poly([(42.5, 49), (47, 47.5), (51.5, 49), (47, 50)], (236, 236, 240, 255))
    if rank == 11:  # short hair under the cap
        poly([(38.5, 42), (40, 35), (54, 35), (55.5, 42), (53, 38), (41, 38)], (120, 70, 30, 255))
    if rank == 12:
        poly([(38.5, 44), (40, 35), (54, 35), (55.5, 44), (52, 38), (42, 38)], (236, 180, 50, 255))
    # eyes, nose, mouth
    for ex in (43.5, 50.5):
        ell(ex - 1, 42.5, ex + 1, 44.5, (30, 40, 90, 255), None)
    d.line([_p(47, 44), _p(46.2, 48), _p(47.5, 48.3)], fill=LINE, width=lw)
    if rank != 13:
        d.line([_p(45, 51.2), _p(47, 52), _p(49, 51.2)], fill=(200, 40, 50, 255), width=int(0.9 * K))
    # headgear
    if rank == 13:  # tall crown with five spikes and jewels
        pts = [(38, 37), (38, 24), (41.5, 30), (44.5, 21), (47, 29), (49.5, 21), (52.5, 30), (56, 24), (56, 37)]
        poly(pts, gold)
        d.rectangle(_p(38, 33, 56, 37), fill=(200, 150, 30, 255), outline=LINE, width=lw)
        for x, y in ((38, 24), (44.5, 21), (49.5, 21), (56, 24)):
            ell(x - 1.3, y - 1.3, x + 1.3, y + 1.3, gold)
        ell(45.5, 33.6, 48.5, 36.4, (200, 20, 30, 255))
    elif rank == 12:  # low tiara with rounded arches and a jewel
        pts = [(39, 37), (39, 32), (42, 29.5), (44.5, 32), (47, 27), (49.5, 32), (52, 29.5), (55, 32), (55, 37)]
        poly(pts, gold)
        ell(45.6, 31.6, 48.4, 34.4, (40, 120, 220, 255))
        for x in (42, 52):
            ell(x - 1, 28.5, x + 1, 30.5, (250, 250, 250, 255))
    else:  # the jack's floppy cap with a white feather
        poly([(36, 38), (38, 31), (46, 27), (56, 29), (60, 34), (57, 38)], (200, 30, 40, 255))
        d.line([_p(36, 38), _p(57, 38)], fill=(250, 210, 60, 255), width=int(1.5 * K))
        feather = [(52, 29), (58, 22), (64, 19), (62, 23), (57, 28)]
        poly(feather, (250, 250, 250, 255))
    # what each one holds: the king a sceptre, the queen a rose, the jack a halberd
    if rank == 13:
        d.line([_p(27, 75), _p(29, 40)], fill=gold, width=int(1.6 * K))
        ell(26.8, 36.5, 31.2, 40.9, gold)
    elif rank == 12:
        d.line([_p(29, 75), _p(29, 52)], fill=(30, 130, 50, 255), width=int(1.2 * K))
        ell(25.5, 45.5, 32.5, 52.5, (210, 30, 50, 255))
        ell(27.5, 47.5, 30.5, 50.5, (250, 120, 130, 255), None)
    else:
        d.line([_p(28, 75), _p(28, 30)], fill=(110, 70, 30, 255), width=int(1.4 * K))
        poly([(28, 24), (31.5, 31), (28, 33), (24.5, 31)], (200, 205, 215, 255))
    # big rank letter and suit sign beside the head
    fnt = C.font(C.SERIF_BOLD, 21 * K)
    letter = RANK_TEXT[rank]
    C.outlined_text(layer, _p(69.5, 30), letter, fnt, colour, outline=(255, 255, 255, 255), stroke=K)
    draw_suit(d, suit, 69.5 * K, 48 * K, 11 * K, colour)
    return layer


def _court(im, rank, suit):
    x0, y0, x1, y1 = PANEL
    mid = (y0 + y1) / 2
    panel, pd = C.canvas(W, H)
    pd.rectangle(_p(x0, y0, x1, y1), fill=(252, 246, 226, 255))
    top = _figure(rank, suit)
    clip = Image.new("L", top.size, 0)
    ImageDraw.Draw(clip).rectangle(_p(x0, y0, x1, mid), fill=255)
    half = Image.new("RGBA", top.size, (0, 0, 0, 0))
    half.paste(top, (0, 0), clip)
    panel.alpha_composite(half)
    panel.alpha_composite(half.rotate(180))
    pd = ImageDraw.Draw(panel)
    frame = COLOUR[suit] + (255,)
    pd.rectangle(_p(x0, y0, x1, y1), outline=frame, width=int(1.2 * K))
    pd.line([_p(x0, mid), _p(x1, mid)], fill=frame, width=int(0.9 * K))
    im.alpha_composite(panel)


def face(rank, suit):
    im, d = _card_blank()
    if rank > 10:
        _court(im, rank, suit)
    else:
        _pips(d, rank, suit)
    idx = _index_layer(rank, suit)
    im.alpha_composite(idx)
    im.alpha_composite(idx.rotate(180))
    return C.shrink(im, W, H)


def back():
    im, d = _card_blank()
    inner = _p(6, 6, W - 7, H - 7)
    d.rounded_rectangle(inner, radius=4 * K, fill=(150, 18, 32, 255))
    # a lattice of lighter diagonal lines, clipped to the inner field
    lattice, ld = C.canvas(W, H)
    step = 9 * K
    for i in range(-H * K, W * K + H * K, step):
        ld.line([(i, 0), (i + H * K, H * K)], fill=(205, 60, 70, 255), width=int(1.3 * K))
        ld.line([(i, 0), (i - H * K, H * K)], fill=(205, 60, 70, 255), width=int(1.3 * K))
    clip = C.rounded_mask(W * K, H * K, inner, 4 * K)
    im.paste(lattice, (0, 0), Image.composite(lattice.getchannel("A"), Image.new("L", clip.size, 0), clip))
    gold = (236, 190, 72, 255)
    d.rounded_rectangle(_p(9, 9, W - 10, H - 10), radius=3 * K, outline=gold, width=int(1.2 * K))
    d.ellipse(_p(26, 49, 74, 101), fill=(120, 10, 24, 255), outline=gold, width=int(1.6 * K))
    d.ellipse(_p(29.5, 52.5, 70.5, 97.5), outline=gold, width=int(0.8 * K))
    draw_suit(d, 3, 50 * K, 68 * K, 17 * K, gold)
    draw_suit(d, 2, 50 * K, 84 * K, 14 * K, gold, flip=True)
    return C.shrink(im, W, H)


def halo():
    """A warm glow whose rim shows around a card drawn at 0.9 of the halo's own scale."""
    w, h = W * K, H * K
    m = C.rounded_mask(w, h, (5 * K, 6 * K, w - 5 * K, h - 6 * K), 8 * K, blur=2.5 * K)
    glow = Image.new("RGBA", (w, h), (255, 226, 90, 255))
    glow.putalpha(m)
    core = C.rounded_mask(w, h, (8 * K, 9 * K, w - 8 * K, h - 9 * K), 6 * K, blur=1 * K)
    white = Image.new("RGBA", (w, h), (255, 255, 235, 255))
    white.putalpha(core)
    glow.alpha_composite(white)
    return C.shrink(glow, W, H)


def shadow():
    w, h = 110, 160
    m = C.rounded_mask(w * K, h * K, (5 * K, 5 * K, (w - 5) * K, (h - 5) * K), 8 * K, blur=3 * K)
    im = Image.new("RGBA", (w * K, h * K), (0, 0, 10, 255))
    im.putalpha(m.point(lambda a: a * 150 // 255))
    return C.shrink(im, w, h)


def hold():
    """The HELD mark, drawn over the lower part of a held card: narrow enough that the card's lower corner
    index stays clear of it however the card is tilted and the mark pulses."""
    w, h = 46, 22
    im, d = C.canvas(w, h)
    d.rounded_rectangle(_p(0.5, 0.5, w - 0.5, h - 0.5), radius=6 * K, fill=(120, 80, 10, 255))
    d.rounded_rectangle(_p(1.5, 1.5, w - 1.5, h - 1.5), radius=5 * K, fill=(250, 214, 80, 255))
    d.rounded_rectangle(_p(3, 3, w - 3, h - 3), radius=4 * K, fill=(205, 18, 24, 255))
    C.outlined_text(im, _p(w / 2, h / 2 + 0.5), "HELD", C.font(C.COND_BOLD, 13 * K), (255, 255, 255, 255),
                    outline=(90, 0, 0, 255), stroke=K)
    return C.shrink(im, w, h)


def build(data):
    """Called by make-assets: writes data/cards (the four suit folders and the four card marks)."""
    out = os.path.join(data, "cards")
    for suit in (1, 2, 3, 4):
        for rank in range(1, 14):
            C.save_png(face(rank, suit), os.path.join(out, FOLDER[suit], "%d.png" % rank))
    C.save_png(back(), os.path.join(out, "carteback.png"))
    C.save_png(halo(), os.path.join(out, "cartehalo.png"))
    C.save_png(shadow(), os.path.join(out, "shadow.png"))
    C.save_png(hold(), os.path.join(out, "hold.png"))
