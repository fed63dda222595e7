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


def glyph(ch):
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
    return C.shrink(im, W, H)


def build(data):
    """Called by make-assets: writes the 51 glyph images to data/lettre."""
    out = os.path.join(data, "lettre")
    for name, ch in FILES:
        C.save_png(glyph(ch), os.path.join(out, name + ".png"))
