"""The table pictures: background, title, controls, chip, game-over and info pictures."""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

from . import common as C

K = C.SS

# where the game draws things on the 640 x 512 table (src/tablescreen/layout.h)
CARD_X = (136, 228, 320, 412, 504)
CARD_Y = 366
CARD_HALF = (40, 60)  # the cards drawn at 0.8 of their picture
ROUND_BUTTONS = ((54, 336), (54, 400), (586, 336), (586, 400))
ROUND_RADIUS = 31     # the round buttons drawn at 0.8 of their picture
INFO_BUTTON = (596, 272)
# The pay table's panel, its stake columns and the game's corner beside them; the game writes in them
PAY_BOX = (14, 133, 626, 297)
PAY_COLUMNS = (200, 56)  # left edge of the first, width of each of the five
PAY_HEADER_Y = 143
PAY_PANEL = (8, 12, 34)
BOTTOM_BUTTONS = ((339, 480), (459, 480), (579, 480))

FELT_CENTRE = (34, 78, 176)
FELT_EDGE = (10, 26, 82)
PANEL = (5, 7, 18)
GOLD_LINE = (176, 132, 44)


def _s(*v):
    return tuple(int(round(x * K)) for x in v)


def _noise(w, h, seed, amount, blur=0.7):
    """Fine felt grain: seeded noise as a mode-L image centred on 128."""
    rng = random.Random(seed)
    n = Image.frombytes("L", (w, h), rng.randbytes(w * h)).filter(ImageFilter.GaussianBlur(blur))
    return n.point(lambda v: max(0, min(255, 128 + int((v - 128) * amount))))


def _grain(im, seed, amount):
    """Lighten and darken an opaque RGBA image by the noise, in place."""
    n = _noise(im.width, im.height, seed, amount)
    light = n.point(lambda v: max(0, v - 128) * 2)
    dark = n.point(lambda v: max(0, 128 - v) * 2)
    im.alpha_composite(C.mask_fill(light.point(lambda v: v // 4), (255, 255, 255, 255)))
    im.alpha_composite(C.mask_fill(dark.point(lambda v: v // 3), (0, 0, 0, 255)))


def _label(base, xy, text, size, colour=C.GOLD, fnt=C.SANS_BOLD):
    C.outlined_text(base, xy, text, C.font(fnt, size), colour + (255,), outline=(0, 0, 0, 200), stroke=1)


def background():
    w, h = 640, 512
    # machine cabinet: dark brushed metal
    im = C.vgradient(w, h, (46, 48, 60), (18, 18, 26))
    _grain(im, 11, 0.5)
    d = ImageDraw.Draw(im)
    d.rectangle((0, 0, w - 1, h - 1), outline=(90, 92, 104), width=2)
    d.rectangle((3, 3, w - 4, h - 4), outline=GOLD_LINE, width=1)

    # felt field with the card places, the printed rules and the button sockets
    felt = C.radial(w, h, FELT_CENTRE, FELT_EDGE, cx=0.5, cy=0.48, power=1.3)
    _grain(felt, 7, 0.9)
    felt_box = (9, 128, 630, 442)
    mask = C.rounded_mask(w, h, felt_box, 12)
    im.paste(felt, (0, 0), mask)
    d.rounded_rectangle(felt_box, radius=12, outline=GOLD_LINE, width=2)
    d.rounded_rectangle((12, 131, 627, 439), radius=10, outline=(8, 16, 50), width=1)

    places, pd = C.canvas(w, h, ss=1)
    for x in CARD_X:
        hw, hh = CARD_HALF
        box = (x - hw - 2, CARD_Y - hh - 2, x + hw + 1, CARD_Y + hh + 1)
        pd.rounded_rectangle(box, radius=8, fill=(0, 0, 30, 60), outline=(120, 160, 240, 110), width=1)
    im.alpha_composite(places)

    # the pay table's panel: dark glass under the glyphs (contrast above 10:1 for them), the stake columns ruled
    x0, y0, x1, y1 = PAY_BOX
    d.rounded_rectangle(PAY_BOX, radius=6, fill=PAY_PANEL, outline=GOLD_LINE, width=1)
    left, width = PAY_COLUMNS
    for k in range(6):
        x = left + k * width
        d.line((x, y0 + 4, x, y1 - 4), fill=(44, 40, 30), width=1)
    d.line((x0 + 6, PAY_HEADER_Y + 7, left + 5 * width, PAY_HEADER_Y + 7), fill=(84, 66, 26), width=1)

    sockets, sd = C.canvas(w, h)
    for (x, y), r in [(b, ROUND_RADIUS) for b in ROUND_BUTTONS] + [(INFO_BUTTON, 21)]:
        sd.ellipse(_s(x - r - 2, y - r - 2, x + r + 2, y + r + 2), fill=(150, 152, 165, 255))
        sd.ellipse(_s(x - r - 0.5, y - r - 0.5, x + r + 0.5, y + r + 0.5), fill=(60, 62, 74, 255))
        sd.ellipse(_s(x - r + 1, y - r + 1, x + r - 1, y + r - 1), fill=(4, 8, 26, 255))
    sockets = C.shrink(sockets, w, h)
    shade = sockets.getchannel("A").filter(ImageFilter.GaussianBlur(3))
    im.alpha_composite(C.mask_fill(shade.point(lambda a: a * 2 // 3), (0, 0, 0, 255)), dest=(0, 0))
    im.alpha_composite(sockets)

    # top display: balance, message line, stake, chip row and win line all sit on dark glass
    top_box = (9, 6, 630, 122)
    d.rounded_rectangle(top_box, radius=10, fill=PANEL, outline=GOLD_LINE, width=2)
    d.rounded_rectangle((12, 9, 627, 119), radius=8, outline=(40, 44, 70), width=1)
    glow = C.radial(w, 116, (16, 24, 56), PANEL, cx=0.5, cy=0.6, power=1.0)
    glow_mask = C.rounded_mask(w, 116, (13, 10 - 6, 626, 118 - 6), 7)
    im.paste(glow, (0, 6), glow_mask)
    # the message box as wide as the room between the other two: the game's message line fits it (tabledraw)
    for box in ((18, 14, 142, 52), (498, 14, 622, 52), (150, 16, 490, 50)):
        d.rounded_rectangle(box, radius=6, fill=(0, 0, 0), outline=(110, 84, 30), width=1)
        x0, y0, x1, y1 = box
        d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), radius=5, outline=(26, 22, 14), width=1)
    _label(im, (80, 62), "CREDITS", 10)
    _label(im, (560, 62), "BET", 10)

    # bottom rail: title plaque and the three control slots
    rail = (5, 440, 636, 507)
    rail_im = C.vgradient(w, h, (70, 72, 86), (24, 24, 32))
    _grain(rail_im, 5, 0.4)
    im.paste(rail_im, (0, 0), C.rounded_mask(w, h, rail, 8))
    d.rounded_rectangle(rail, radius=8, outline=GOLD_LINE, width=2)
    for x, y in BOTTOM_BUTTONS:
        d.rounded_rectangle((x - 57, y - 25, x + 56, y + 24), radius=10, fill=(8, 8, 14),
                            outline=(110, 112, 124), width=1)
    d.rounded_rectangle((6 + 9, 444, 244 + 2, 502), radius=8, fill=(12, 10, 14), outline=(110, 84, 30), width=1)
    return im.convert("RGB")


def title():
    w, h = 240, 56
    im, _ = C.canvas(w, h)
    size = 30
    while C.text_bbox("Poker Marvolet", C.font(C.SERIF_BOLD_ITALIC, size * K))[2] > (w - 14) * K:
        size -= 1
    fnt = C.font(C.SERIF_BOLD_ITALIC, size * K)
    fill = C.vgradient(w * K, h * K, (255, 246, 190), (196, 128, 20))
    C.outlined_text(im, _s(w / 2, h / 2 - 1), "Poker Marvolet", fnt, fill, outline=(60, 30, 0, 255),
                    stroke=int(1.6 * K), shadow=(K, 2 * K, (0, 0, 0, 200)))
    return C.shrink(im, w, h)


def bottom_button(label, w=112, h=46, size=15):
    im, d = C.canvas(w, h)
    d.rounded_rectangle(_s(0.5, 0.5, w - 0.5, h - 0.5), radius=10 * K, fill=(70, 46, 6, 255))
    body = C.vgradient(w * K, h * K, (255, 246, 204), (222, 170, 60))
    C.over(im, C.mask_fill(C.rounded_mask(w * K, h * K, _s(2, 2, w - 2, h - 2), 8 * K), body))
    shine = C.rounded_mask(w * K, h * K, _s(5, 3.5, w - 5, h / 2), 6 * K)
    C.over(im, C.mask_fill(shine.point(lambda a: a * 90 // 255), (255, 255, 255, 255)))
    C.outlined_text(im, _s(w / 2, h / 2 + 1), label, C.font(C.SANS_BOLD, size * K), (50, 26, 0, 255),
                    outline=(255, 250, 220, 160), stroke=K // 2)
    return C.shrink(im, w, h)


def _dome(size, r_outer, r_dome, colour, highlight):
    """A round push button: chrome bezel, coloured dome with a glossy top."""
    n = size * K
    c = n / 2
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    bezel = C.vgradient(n, n, (236, 238, 246), (84, 86, 98))
    C.over(im, C.mask_fill(_disc(n, c, c, r_outer * K), bezel))
    C.over(im, C.mask_fill(_disc(n, c, c, (r_dome + 1.2) * K), (30, 30, 36, 255)))
    dome = C.radial(n, n, highlight, colour, cx=0.4, cy=0.33, power=1.1)
    edge = tuple(int(v * 0.55) for v in colour)
    ring = C.radial(n, n, colour, edge, cx=0.5, cy=0.5, power=3.0)
    ring.alpha_composite(C.mask_fill(_disc(n, c, c, (r_dome - 2.5) * K).filter(ImageFilter.GaussianBlur(K)), dome))
    C.over(im, C.mask_fill(_disc(n, c, c, r_dome * K), ring))
    gloss = Image.new("L", (n, n), 0)
    ImageDraw.Draw(gloss).ellipse((c - r_dome * 0.7 * K, c - r_dome * 0.92 * K, c + r_dome * 0.7 * K,
                                   c - r_dome * 0.12 * K), fill=80)
    C.over(im, C.mask_fill(gloss.filter(ImageFilter.GaussianBlur(2 * K)), (255, 255, 255, 255)))
    return im


def _disc(n, cx, cy, r):
    m = Image.new("L", (n, n), 0)
    ImageDraw.Draw(m).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    return m


ROUND = [("BET", "ONE", (246, 196, 30), (255, 244, 170)),
         ("MAX", "BET", (240, 120, 24), (255, 206, 150)),
         ("DEAL", "DRAW", (40, 180, 60), (190, 250, 170)),
         ("NEXT", "HAND", (50, 150, 240), (190, 230, 255))]


def round_button(top, bottom, colour, highlight):
    size = 68
    im = _dome(size, 33.5, 28, colour, highlight)
    fnt = C.font(C.SANS_BOLD, 12 * K)
    for text, y in ((top, 28), (bottom, 41)):
        C.outlined_text(im, _s(34, y), text, fnt, (28, 18, 4, 255), outline=(255, 255, 240, 150), stroke=K // 2)
    return C.shrink(im, size, size)


def help_button():
    size = 36
    im = _dome(size, 17.5, 14, (30, 80, 200), (150, 200, 255))
    C.outlined_text(im, _s(18, 18.5), "i", C.font(C.SERIF_BOLD, 21 * K), (255, 255, 255, 255),
                    outline=(0, 20, 70, 255), stroke=K)
    return C.shrink(im, size, size)


def chip():
    size = 42
    n, c = size * K, size * K / 2
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    red, white = (196, 24, 36, 255), (246, 244, 236, 255)
    d.ellipse((c - 20 * K, c - 20 * K, c + 20 * K, c + 20 * K), fill=(110, 10, 18, 255))
    d.ellipse((c - 19.3 * K, c - 19.3 * K, c + 19.3 * K, c + 19.3 * K), fill=red)
    # eight white inserts around the edge, so the chip's turn shows
    for i in range(8):
        a0 = math.radians(i * 45 - 9)
        a1 = math.radians(i * 45 + 9)
        pts = []
        for a in (a0, a1):
            pts.append((c + 19.3 * K * math.cos(a), c + 19.3 * K * math.sin(a)))
        for a in (a1, a0):
            pts.append((c + 14 * K * math.cos(a), c + 14 * K * math.sin(a)))
        d.polygon(pts, fill=white)
    d.ellipse((c - 13 * K, c - 13 * K, c + 13 * K, c + 13 * K), fill=(120, 12, 22, 255))
    d.ellipse((c - 12 * K, c - 12 * K, c + 12 * K, c + 12 * K), fill=white)
    d.ellipse((c - 10.5 * K, c - 10.5 * K, c + 10.5 * K, c + 10.5 * K), fill=red)
    for i in range(24):
        a = math.radians(i * 15)
        x, y = c + 11.25 * K * math.cos(a), c + 11.25 * K * math.sin(a)
        d.ellipse((x - 0.45 * K, y - 0.45 * K, x + 0.45 * K, y + 0.45 * K), fill=(240, 200, 80, 255))
    C.outlined_text(im, (c, c + 0.5 * K), "1", C.font(C.SERIF_BOLD, 15 * K), white,
                    outline=(90, 0, 10, 255), stroke=K)
    return C.shrink(im, size, size)


def _panel(w, h, top, bottom, radius=16):
    im, d = C.canvas(w, h)
    d.rounded_rectangle(_s(0.5, 0.5, w - 0.5, h - 0.5), radius=radius * K, fill=(90, 60, 10, 255))
    d.rounded_rectangle(_s(2, 2, w - 2, h - 2), radius=(radius - 1.5) * K, fill=C.GOLD + (255,))
    d.rounded_rectangle(_s(4, 4, w - 4, h - 4), radius=(radius - 3) * K, fill=(70, 44, 6, 255))
    body = C.vgradient(w * K, h * K, top, bottom)
    C.over(im, C.mask_fill(C.rounded_mask(w * K, h * K, _s(5, 5, w - 5, h - 5), (radius - 4) * K), body))
    return im


def game_over():
    w, h = 420, 130
    im = _panel(w, h, (70, 6, 12), (18, 0, 4))
    fill = C.vgradient(w * K, h * K, (255, 246, 170), (230, 120, 20))
    C.outlined_text(im, _s(w / 2, 54), "GAME OVER", C.font(C.SANS_BOLD, 56 * K), fill, outline=(40, 0, 0, 255),
                    stroke=2 * K, shadow=(K, 3 * K, (0, 0, 0, 220)))
    C.outlined_text(im, _s(w / 2, 104), "click NEW GAME to play again", C.font(C.SANS_BOLD, 17 * K),
                    (255, 255, 255, 255), outline=(40, 0, 0, 255), stroke=K)
    return C.shrink_opaque(im, w, h)


# Every game's name, felt rule and pay table, as the game prints them (poker-marvolet --pay-table), which the
# games suite checks against the game itself: no pay figure is typed here.
PAY_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pay_table.txt")


def games():
    """The games of pay_table.txt in the game's order: dicts of key, name, rule and pays [(hand, [5 pays])]."""
    found = []
    with open(PAY_TABLE, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            field, *values = line.rstrip("\n").split("\t")
            if field == "game":
                found.append({"key": values[0], "pays": []})
            elif field in ("name", "rule"):
                found[-1][field] = values[0]
            elif field == "pays":
                found[-1]["pays"].append((values[0], [int(v) for v in values[1:]]))
    if not found or found[0]["key"] != "marvolet":
        raise SystemExit("%s: this machine's own game does not come first" % PAY_TABLE)
    return found


HOW_TO = [
    "Click BET ONE to stake one credit, or MAX BET to stake five.",
    "Click DEAL: five cards are dealt from a shuffled deck.",
    "Click the cards you want to hold, then click DRAW: the other cards are replaced and the hand is paid.",
    "Click NEXT HAND for the next deal. NEW GAME restores 100 credits.",
]
NOTES = [
    "A pair counts from jacks up; a pair of jacks gives the stake back.",
    "The only straights are ace to five (A\u00a02\u00a03\u00a04\u00a05) and ten to ace (10\u00a0J\u00a0Q\u00a0K\u00a0A).",
]
# The rules in which the other games differ, by the family a key names before its first hyphen (every pay table of
# a family plays by the same rules): as long as this machine's two notes, or the column overflows.
EVERY_RUN = "Any run of five is a straight, the ace high or low."
GAME_NOTES = {
    "jacks": [NOTES[0], EVERY_RUN],
    "bonus": ["A pair counts from jacks up. " + EVERY_RUN, "Four aces pay 80, four 2s, 3s or 4s pay 40."],
    "db": ["Jacks or better and two pairs give the stake back; any run is a straight.",
           "Four aces pay 160, four 2s, 3s or 4s 80, the other fours 50."],
    "ddb": ["Jacks or better and two pairs give the stake back; any run is a straight.",
            "Kicker: the fifth card. Four aces with a 2\u20134, four 2s\u20134s with an A\u20134 pay more."],
    "deuces": ["The four 2s are wild: each stands for any card. Nothing pays below three of a kind.",
               "A natural royal has no deuce; a wild royal has one."],
}
# What each key does, as a player reads it: the keys, then what they do.
KEYS = [
    ("1 \u2013 5", "hold a card or let it go"),
    ("Space, Return", "deal, draw, same bet again"),
    ("B   M   N", "bet one, max bet, next hand"),
    ("H   T   S", "hint; trainer, sound on or off"),
    ("I, F1   F3", "this screen; the statistics"),
    ("Esc, F10", "the menu: games, settings, keys"),
]
# The game's return with perfect play: the first line of the solver's committed report (poker-marvolet --analyse),
# which the solver's suite checks against the solver itself.
PERFECT_PLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "perfect_play.txt")


def perfect_play_line(key="marvolet"):
    """The first line of the game's section: this machine's own opens the report, each other game under its key."""
    with open(PERFECT_PLAY, encoding="utf-8") as report:
        lines = [line.strip() for line in report]
    at = 0
    if key != "marvolet":
        heads = [n for n, line in enumerate(lines) if line.startswith("== ") and line.endswith("(%s) ==" % key)]
        at = heads[0] + 2 if heads else len(lines)
    line = lines[at] if at < len(lines) else ""
    if not line.startswith("Return with perfect play: "):
        raise SystemExit("%s: no return with perfect play for %s" % (PERFECT_PLAY, key))
    return line


# The picture is drawn centred on the window: 600 x 372 spans y 70..442 and leaves the table's title
# (y 443..499) wholly in sight under the veil.
INFO_W, INFO_H = 600, 372


def _wrap(text, fnt, width):
    """Greedy word wrap of text into lines no wider than width pixels."""
    lines, line = [], ""
    for word in text.split(" "):  # a no-break space keeps a group of cards on one line
        trial = (line + " " + word).strip()
        if line and C.text_bbox(trial, fnt)[2] > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + [line] if line else lines


def info_screen(game):
    w, h = INFO_W, INFO_H
    own = game["key"] == "marvolet"
    pays = game["pays"]
    im = C.shrink_opaque(_panel(w, h, (12, 30, 88), (4, 10, 36), radius=18), w, h)
    fill = C.vgradient(w, 52, (255, 246, 190), (200, 134, 24))
    title = Image.new("RGBA", (w, 52), (0, 0, 0, 0))
    # another game's screen is titled with its name
    name = "Poker Marvolet" if own else game["name"].title().replace(" Or ", " or ")
    C.outlined_text(title, (w / 2, 26), name, C.font(C.SERIF_BOLD_ITALIC, 32), fill,
                    outline=(50, 24, 0, 255), stroke=2, shadow=(1, 2, (0, 0, 0, 220)))
    im.alpha_composite(title, (0, 4))
    # The stripes and rules go on a layer of their own, composited over the panel, and each text is a mask
    # filled and composited: a translucent fill drawn straight onto the panel would replace its alpha.
    rules, rd = C.canvas(w, h, ss=1)

    def text(xy, line, fnt, colour, anchor="lm"):
        C.over(im, C.mask_fill(C.text_mask(line, fnt, (w, h), xy, anchor), colour))

    body = C.font(C.SANS, 12)
    bold = C.font(C.SANS_BOLD, 12)
    head = C.font(C.SANS_BOLD, 13)
    white = (246, 246, 255, 255)
    gold = C.GOLD + (255,)
    line_h = 15

    # right column: the pay table, credits paid for each stake
    x0, x1 = 300, w - 12
    cols = [432, 468, 504, 542, 582]
    # a longer table than this machine's takes the same height in narrower rows
    row_h = min(17, 153 // len(pays))
    row_font = body if row_h >= 14 else C.font(C.SANS, 11)
    row_bold = bold if row_h >= 14 else C.font(C.SANS_BOLD, 11)
    y = 66 + 28
    rd.line((x0, y, x1, y), fill=C.GOLD_DARK + (255,), width=1)
    for n in range(0, len(pays), 2):
        top = y + 3 + n * row_h
        rd.rectangle((x0, top, x1, top + row_h - 1), fill=(255, 255, 255, 18))
    rd.line((x0, y + 3 + len(pays) * row_h, x1, y + 3 + len(pays) * row_h), fill=C.GOLD_DARK + (255,), width=1)
    im.alpha_composite(rules)

    y = 66
    text((x0, y), "PAYS FOR A STAKE OF", head, gold)
    y += 18
    for stake, x in enumerate(cols, start=1):
        text((x, y), str(stake), head, gold, "rm")
    y += 13
    for n, (name, credits) in enumerate(pays):
        cy = y + row_h / 2
        text((x0 + 6, cy), name, row_bold if n == 0 else row_font, white)
        for stake, x in enumerate(cols, start=1):
            best = n == 0 and stake == 5
            text((x, cy), str(credits[stake - 1]), row_bold if best else row_font,
                 (255, 220, 90, 255) if best else white, "rm")
        y += row_h
    y += 17 * 9 - row_h * len(pays)  # the keys stay where they are

    # right column, under the pay table: the keys
    y += 6
    text((x0, y), "KEYS", head, gold)
    y += 15
    tab = x0 + 6 + max(C.text_bbox(keys, bold)[2] for keys, _ in KEYS) + 10
    for keys, action in KEYS:
        text((x0 + 6, y), keys, bold, C.GOLD_LIGHT + (255,))
        text((tab, y), action, body, white)
        y += 13

    # left column: how to play, then the two notes on the rules
    left, col_w = 24, 262
    y = 66
    text((left, y), "HOW TO PLAY", head, gold)
    y += 18
    notes = NOTES if own else GAME_NOTES[game["key"].split("-")[0]]
    for paragraphs, colour in ((HOW_TO, white), (notes + [perfect_play_line(game["key"])], (210, 220, 250, 255))):
        for paragraph in paragraphs:
            for line in _wrap(paragraph, body, col_w - 8):
                text((left + 8, y), line, body, colour)
                y += line_h
            y += 3
        y += 8

    bottom = "click anywhere or press a key to start or to return to the table" if own else \
        "\u2190 \u2192 or G: another game; a click or any other key: the table"
    C.outlined_text(im, (w / 2, h - 17), bottom, C.font(C.SANS_BOLD, 14),
                    C.GOLD_LIGHT + (255,), outline=(0, 0, 0, 255), stroke=1)
    return im


def build(data):
    """Called by make-assets: writes the background and the table pictures to data/main."""
    main = os.path.join(data, "main")
    C.save_jpg(background(), os.path.join(main, "back.jpg"))
    C.save_png(title(), os.path.join(main, "titre.png"))
    for i, label in enumerate(("NEW GAME", "QUIT", "WEB PAGE"), start=1):
        C.save_png(bottom_button(label), os.path.join(main, "b%d.png" % i))
    # the small plates in the pay table's corner, over the info button's row
    for label, name in (("HINT", "hint.png"), ("MENU", "menu.png"), ("DOUBLE", "double.png"), ("TAKE", "take.png")):
        C.save_png(bottom_button(label, 84, 30, 13), os.path.join(main, name))
    for i, look in enumerate(ROUND, start=1):
        C.save_png(round_button(*look), os.path.join(main, "r%d.png" % i))
    C.save_png(help_button(), os.path.join(main, "help.png"))
    C.save_png(chip(), os.path.join(main, "chips.png"))
    C.save_png(game_over(), os.path.join(main, "gameover.png"))
    every = games()
    C.save_png(info_screen(every[0]), os.path.join(main, "infoscree.png"))
    for game in every[1:]:
        C.save_png(info_screen(game), os.path.join(main, "info-%s.png" % game["key"]))
