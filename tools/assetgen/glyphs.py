"""The 51 glyphs of the sprite text: pale gold letters with a dark outline, read at full and half size."""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import common as C

W, H = 16, 24     # image size; the text advances 12 px (full) or 7 px (half) per glyph
BASELINE = 18     # every glyph shares it, so a line of text sits level
SIZE = 19         # font pixel size
MAX_INK = 11      # widest letter body before the outline, so neighbours 12 px apart do not touch
K = C.SS
# Read at half size (8 x 12 on screen) the font's own strokes and lowercase are too thin and too small:
# every stroke is thickened, and the lowercase body is stretched up at the cost of the ascenders.
BOLDER = 0.45     # pixels added to each side of a stroke
X_HEIGHT = 12.5   # lowercase body above the baseline, in pixels (the font has about 10.8 once thickened)
ASCENT = 16       # top of the ascenders above the baseline, in pixels

FILES = [(chr(ord("a") + i), chr(ord("a") + i)) for i in range(26)]
FILES += [(str(i), str(i)) for i in range(10)]
FILES += [("moin", "-"), ("plus", "+"), ("infer", "<"), ("super", ">"), ("egal", "="), ("2poin", ":"),
          ("help", None), ("excla", "!"), ("intero", "?"), ("poin", ".")]
# The trainer names cards by rank and suit, and the session's return in per cent.
FILES += [("carreau", "\u2666"), ("coeur", "\u2665"), ("pique", "\u2660"), ("trefle", "\u2663"), ("pourcent", "%")]
RED_SUITS = "\u2666\u2665"

FILL_TOP = (255, 255, 246)
FILL_BOTTOM = (255, 214, 110)
RED_TOP = (255, 120, 110)      # hearts and diamonds in red, as on the cards
RED_BOTTOM = (214, 20, 24)
OUTLINE = (28, 16, 0, 255)


def _mask(ch):
    """The thickened letter on a canvas twice the glyph's width, its baseline at BASELINE."""
    fnt = C.font(C.COND_BOLD, SIZE * K)
    big = Image.new("L", (W * 2 * K, H * K), 0)
    stroke = int(round(BOLDER * K))
    ImageDraw.Draw(big).text((W * K, BASELINE * K), ch, font=fnt, fill=255, anchor="ls", stroke_width=stroke,
                             stroke_fill=255)
    return big


def _stretch(big, bands):
    """Resize horizontal bands of big: each (top, bottom, new_top, new_bottom) in canvas rows, the rest kept."""
    out = big.copy()
    for top, bottom, new_top, new_bottom in bands:
        out.paste(0, (0, new_top, out.width, new_bottom))
    for top, bottom, new_top, new_bottom in bands:
        band = big.crop((0, top, big.width, bottom)).resize((big.width, new_bottom - new_top), Image.LANCZOS)
        out.paste(band, (0, new_top))
    return out


def _lower_bands():
    """The bands that lift the lowercase body to X_HEIGHT and fit the ascenders under ASCENT."""
    base = BASELINE * K
    x_top = _mask("x").getbbox()[1]
    a_top = _mask("d").getbbox()[1]
    x_new, a_new = base - int(X_HEIGHT * K), base - int(ASCENT * K)
    return [(a_top, x_top, a_new, x_new), (x_top, base, x_new, base)]


def _ink(ch):
    """The letter's mask on the supersampled canvas, squeezed if too wide, centred across."""
    big = _mask(ch)
    if "a" <= ch <= "z":
        big = _stretch(big, _lower_bands())
    box = big.getbbox()
    glyph = big.crop((box[0], 0, box[2], H * K))
    if glyph.width > MAX_INK * K:
        glyph = glyph.resize((MAX_INK * K, glyph.height), Image.LANCZOS)
    if ch in "-+<>=" and glyph.width < 8 * K:  # signs a little wider than the font has them
        glyph = glyph.resize((8 * K, glyph.height), Image.LANCZOS)
    out = Image.new("L", (W * K, H * K), 0)
    out.paste(glyph, ((W * K - glyph.width) // 2, 0))
    return out


def _help_mask():
    """A circled question mark."""
    ring = Image.new("L", (W * K, H * K), 0)
    d = ImageDraw.Draw(ring)
    cx, cy, r = W * K / 2, 12.5 * K, 6.6 * K
    d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=255, width=int(1.7 * K))
    q = C.font(C.SANS_BOLD, 11 * K)
    d.text((cx, cy + 0.3 * K), "?", font=q, fill=255, anchor="mm")
    return ring


def glyph(ch, scale=1):
    """One glyph, W x H pixels times scale: the same drawing shrunk less, for a window drawn larger."""
    mask = _help_mask() if ch is None else _ink(ch)
    outline = mask.filter(ImageFilter.MaxFilter(2 * K + 1))
    outline = outline.filter(ImageFilter.GaussianBlur(K * 0.35))
    im = C.mask_fill(outline, OUTLINE)
    red = ch is not None and ch in RED_SUITS
    fill = C.vgradient(W * K, H * K, RED_TOP if red else FILL_TOP, RED_BOTTOM if red else FILL_BOTTOM)
    C.over(im, C.mask_fill(mask, fill))
    if ch is None:  # the help sign sits on a dark blue disc so it reads as a button
        disc = Image.new("L", mask.size, 0)
        cx, cy, r = W * K / 2, 12.5 * K, 6.2 * K
        ImageDraw.Draw(disc).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
        disc = ImageChops.subtract(disc, outline)
        C.over(im, C.mask_fill(disc, (20, 50, 150, 255)))
    return C.shrink(im, W * scale, H * scale)


# ---- the panel lines' glyphs ----
# The top panel's message and trainer lines are read at arm's length: their glyphs are drawn at the size they
# show (no scaling, so no blur), each as wide as itself, in one strip: a row of cells per size, in the order of
# FILES. The game's gfx/text holds the same advances; the assets suite checks each cell's ink against them.
LINE_STRIP = (1024, 64)
# per size: cell width and height, top row of the cells, font size, baseline row in the cell, suit tile width
# and height; the large size's digits and ascenders stand 14 px, the small one serves a line too long for it
LINE_SIZES = [
    {"cell": (20, 28), "top": 0, "size": 19, "baseline": 21, "tile": (12, 15)},
    {"cell": (16, 22), "top": 32, "size": 14, "baseline": 16, "tile": (10, 12)},
]
LINE_BOLDER = 0.5   # pixels added to each side of a stroke
TILE = (252, 250, 244)


def line_advance(ch, size):
    """How far the pen moves past ch at a size (a LINE_SIZES entry); 0 for the help sign, which lines lack."""
    if ch is None:
        return 0
    if ch in "\u2666\u2665\u2660\u2663":
        return size["tile"][0] + 2
    return int(round(C.font(C.COND_BOLD, size["size"]).getlength(ch))) + 1


def line_space(size):
    return int(round(C.font(C.COND_BOLD, size["size"]).getlength(" ")))


def _line_cell(ch, size, scale=1):
    """One cell: a letter in the gold of the big glyphs with a dark outline, or a suit on a white tile in the
    colours of the cards (red hearts and diamonds, black spades and clubs), so a suit reads by colour as well;
    scale times its size, the same drawing shrunk less."""
    from . import suits as S
    cw, ch_h = size["cell"]
    adv = line_advance(ch, size)
    pen = (cw - adv) // 2  # the game draws the cell this far left of the pen
    mask = Image.new("L", (cw * K, ch_h * K), 0)
    base = size["baseline"]
    suit = None if ch is None else "\u2666\u2665\u2660\u2663".find(ch) + 1
    im = Image.new("RGBA", mask.size, (0, 0, 0, 0))
    if ch is None:
        return C.shrink(im, cw * scale, ch_h * scale)
    if suit:
        tw, th = size["tile"]
        box = ((pen + 1) * K, (base - th) * K, (pen + 1 + tw) * K, base * K)
        ImageDraw.Draw(mask).rounded_rectangle(box, radius=2 * K, fill=255)
    else:
        fnt = C.font(C.COND_BOLD, size["size"] * K)
        ImageDraw.Draw(mask).text((pen * K, base * K), ch, font=fnt, fill=255, anchor="ls",
                                  stroke_width=int(round(LINE_BOLDER * K)), stroke_fill=255)
    outline = mask.filter(ImageFilter.MaxFilter(2 * K + 1))  # unblurred: the line keeps to its strip
    C.over(im, C.mask_fill(outline, OUTLINE))
    if suit:
        C.over(im, C.mask_fill(mask, TILE + (255,)))
        sign = Image.new("RGBA", mask.size, (0, 0, 0, 0))
        tw, th = size["tile"]
        cx, cy = (pen + 1 + tw / 2) * K, (base - th / 2) * K
        S.draw_suit(ImageDraw.Draw(sign), suit, cx, cy, (tw - 2.5) * K, S.COLOUR[suit] + (255,))
        C.over(im, sign)
    else:
        C.over(im, C.mask_fill(mask, C.vgradient(cw * K, ch_h * K, FILL_TOP, FILL_BOTTOM)))
    return C.shrink(im, cw * scale, ch_h * scale)


def line_strip():
    strip = Image.new("RGBA", LINE_STRIP, (0, 0, 0, 0))
    for size in LINE_SIZES:
        cw = size["cell"][0]
        for n, (_, ch) in enumerate(FILES):
            strip.alpha_composite(_line_cell(ch, size), (n * cw, size["top"]))
    return strip


def line_metrics():
    """The advances as gfx/text spells them: one row per size, the space's last."""
    rows = []
    for size in LINE_SIZES:
        rows.append([line_advance(ch, size) for _, ch in FILES] + [line_space(size)])
    return rows


def build(data):
    """Called by make-assets: writes the 51 glyph images and the panel lines' strip to data/lettre."""
    out = os.path.join(data, "lettre")
    for name, ch in FILES:
        C.save_png(glyph(ch), os.path.join(out, name + ".png"))
    C.save_png(line_strip(), os.path.join(out, "line.png"))
    build_large(data)


# Drawn at twice the table's size and more (a window of 2x, full screen), the glyphs come from pictures of twice
# their size, so they stay as sharp as at 1x.
LARGE_SCALE = 2


def line_strip_large():
    """The panel lines' strip at LARGE_SCALE: every cell where the strip has it, LARGE_SCALE times as far."""
    strip = Image.new("RGBA", (LINE_STRIP[0] * LARGE_SCALE, LINE_STRIP[1] * LARGE_SCALE), (0, 0, 0, 0))
    for size in LINE_SIZES:
        cw = size["cell"][0]
        for n, (_, ch) in enumerate(FILES):
            strip.alpha_composite(_line_cell(ch, size, LARGE_SCALE), (n * cw * LARGE_SCALE, size["top"] * LARGE_SCALE))
    return strip


def build_large(data):
    """Called by build: the 51 glyphs and the panel lines' strip at LARGE_SCALE, in data/lettre/2x under the same
    names."""
    out = os.path.join(data, "lettre", "%dx" % LARGE_SCALE)
    for name, ch in FILES:
        C.save_png(glyph(ch, LARGE_SCALE), os.path.join(out, name + ".png"))
    C.save_png(line_strip_large(), os.path.join(out, "line.png"))
