"""Shared drawing helpers of the asset generator: fonts, supersampled canvases, outlined text, saving."""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SS = 4  # supersampling factor of the shape canvases

SANS = "DejaVuSans.ttf"
SANS_BOLD = "DejaVuSans-Bold.ttf"
COND_BOLD = "DejaVuSansCondensed-Bold.ttf"
SERIF_BOLD = "DejaVuSerif-Bold.ttf"
SERIF_BOLD_ITALIC = "DejaVuSerif-BoldItalic.ttf"

GOLD_LIGHT = (255, 238, 160)
GOLD = (236, 190, 72)
GOLD_DARK = (150, 100, 20)

_fonts = {}


def font(name, size):
    """A DejaVu face at a pixel size, loaded once."""
    key = (name, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(os.path.join(FONT_DIR, name), size)
    return _fonts[key]


def canvas(w, h, color=(0, 0, 0, 0), ss=SS):
    """A transparent RGBA canvas ss times the target size, with its drawing context."""
    im = Image.new("RGBA", (w * ss, h * ss), color)
    return im, ImageDraw.Draw(im)


def shrink(im, w, h):
    """Downsample a supersampled canvas to its target size (premultiplied, so edges keep their colour)."""
    return im.resize((w, h), Image.LANCZOS)


def shrink_opaque(im, w, h):
    """Downsample like shrink, but take the alpha as each pixel's covered area: Lanczos rings beside an
    edge (alpha 252 a pixel or two inside), which would leave an opaque panel faintly see-through."""
    out = shrink(im, w, h)
    out.putalpha(im.getchannel("A").resize((w, h), Image.BOX))
    return out


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vgradient(w, h, top, bottom):
    """An opaque RGBA image fading from top to bottom colour."""
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        c = lerp(top, bottom, y / max(1, h - 1))
        col.putpixel((0, y), c + (255,) if len(c) == 3 else c)
    return col.resize((w, h), Image.NEAREST)


def radial(w, h, inner, outer, cx=0.5, cy=0.5, power=1.0):
    """An opaque RGBA image fading from inner colour at (cx, cy) to outer colour at the farthest corner."""
    small_w, small_h = max(2, w // 4), max(2, h // 4)
    im = Image.new("RGB", (small_w, small_h))
    px = im.load()
    corners = [(0, 0), (1, 0), (0, 1), (1, 1)]
    far = max(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 for x, y in corners)
    for y in range(small_h):
        for x in range(small_w):
            d = (((x + 0.5) / small_w - cx) ** 2 + ((y + 0.5) / small_h - cy) ** 2) ** 0.5 / far
            px[x, y] = lerp(inner, outer, min(1.0, d) ** power)
    return im.resize((w, h), Image.BICUBIC).convert("RGBA")


def mask_fill(mask, fill):
    """An RGBA image coloured by fill (a colour or an RGBA image) wherever mask (mode L) is set."""
    if isinstance(fill, tuple):
        out = Image.new("RGBA", mask.size, fill[:3] + (255,))
    else:
        out = fill.copy()
    a = out.getchannel("A")
    out.putalpha(ImageChops.multiply(a, mask))
    return out


def over(base, layer, pos=(0, 0)):
    """Composite layer over base in place (alpha over)."""
    if layer.size == base.size and pos == (0, 0):
        base.alpha_composite(layer)
    else:
        base.alpha_composite(layer, dest=pos)


def text_mask(text, fnt, size, xy, anchor="mm", stroke=0):
    """A mode-L mask of size with text drawn at xy."""
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).text(xy, text, font=fnt, fill=255, anchor=anchor, stroke_width=stroke, stroke_fill=255)
    return m


def outlined_text(base, xy, text, fnt, fill, outline=(0, 0, 0, 255), stroke=1, shadow=None, anchor="mm"):
    """Draw text with an outline (and an optional drop shadow offset) onto base; fill may be an RGBA image."""
    size = base.size
    if shadow:
        dx, dy, scol = shadow
        sm = text_mask(text, fnt, size, (xy[0] + dx, xy[1] + dy), anchor, stroke)
        sm = sm.filter(ImageFilter.GaussianBlur(max(1, stroke)))
        over(base, mask_fill(sm, scol))
    if stroke:
        om = text_mask(text, fnt, size, xy, anchor, stroke)
        over(base, mask_fill(om, outline))
    over(base, mask_fill(text_mask(text, fnt, size, xy, anchor), fill))


def text_bbox(text, fnt, anchor="ls"):
    return ImageDraw.Draw(Image.new("L", (1, 1))).textbbox((0, 0), text, font=fnt, anchor=anchor)


def rounded_mask(w, h, box, radius, blur=0):
    """A mode-L mask of size (w, h) holding a filled rounded rectangle, optionally blurred."""
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return m


def bleed(im):
    """Give fully transparent pixels the colour of their nearest visible neighbours.

    The game uploads straight (not premultiplied) alpha and filters linearly, so transparent texels
    next to an edge must carry the edge's colour or a dark fringe shows when sprites are scaled or turned."""
    im = im.convert("RGBA")
    alpha = im.getchannel("A")
    premult = im.convert("RGBa")
    colour = None
    for radius in (16, 8, 4, 2, 1):  # the nearest ring of visible pixels that is dense enough wins
        blurred = premult.filter(ImageFilter.BoxBlur(radius))
        straight = blurred.convert("RGBA")
        dense = blurred.getchannel("a").point(lambda a: 255 if a >= 24 else 0)
        colour = straight if colour is None else Image.composite(straight, colour, dense)
    colour.putalpha(255)
    out = Image.composite(im, colour, alpha.point(lambda a: 255 if a else 0))
    out.putalpha(alpha)
    return out


def save_png(im, path):
    """Write an RGBA PNG without metadata (32 bpp, so it decodes to R, G, B, A bytes)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bleed(im).save(path, format="PNG", optimize=True)


def save_jpg(im, path):
    """Write an opaque baseline JPEG without metadata (24 bpp, decodes to R, G, B bytes)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.convert("RGB").save(path, format="JPEG", quality=92, subsampling=0, optimize=True)
