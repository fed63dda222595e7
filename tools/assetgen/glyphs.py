"""The 46 glyphs of the sprite text: pale gold letters with a dark outline, read at full and half size."""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import common as C

W, H = 16, 24     # image size; the text advances 12 px (full) or 7 px (half) per glyph
BASELINE = 18     # every glyph shares it, so a line of text sits level
SIZE = 19         # font pixel size
MAX_INK = 11      # widest letter body before the outline, so neighbours 12 px apart do not touch
K = C.SS

FILES = [(chr(ord("a") + i), chr(ord("a") + i)) for i in range(26)]
FILES += [(str(i), str(i)) for i in range(10)]
FILES += [("moin", "-"), ("plus", "+"), ("infer", "<"), ("super", ">"), ("egal", "="), ("2poin", ":"),
          ("help", None), ("excla", "!"), ("intero", "?"), ("poin", ".")]

FILL_TOP = (255, 255, 246)
FILL_BOTTOM = (255, 214, 110)
OUTLINE = (28, 16, 0, 255)


def _ink(ch):
    """The letter's mask on the supersampled canvas, squeezed if too wide, centred across."""
    fnt = C.font(C.COND_BOLD, SIZE * K)
    big = Image.new("L", (W * 2 * K, H * K), 0)
    ImageDraw.Draw(big).text((W * K, BASELINE * K), ch, font=fnt, fill=255, anchor="ls")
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
    fill = C.vgradient(W * K, H * K, FILL_TOP, FILL_BOTTOM)
    C.over(im, C.mask_fill(mask, fill))
    if ch is None:  # the help sign sits on a dark blue disc so it reads as a button
        disc = Image.new("L", mask.size, 0)
        cx, cy, r = W * K / 2, 12.5 * K, 6.2 * K
        ImageDraw.Draw(disc).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
        disc = ImageChops.subtract(disc, outline)
        C.over(im, C.mask_fill(disc, (20, 50, 150, 255)))
    return C.shrink(im, W, H)


def build(data):
    """Called by make-assets: writes the 46 glyph images to data/lettre."""
    out = os.path.join(data, "lettre")
    for name, ch in FILES:
        C.save_png(glyph(ch), os.path.join(out, name + ".png"))
