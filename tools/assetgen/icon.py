"""The desktop icon: two cards of the game's own deck fanned over a chip, 64 x 64."""

import os

from PIL import Image

from .common import save_png


def build(data):
    card = lambda suit, rank: Image.open(os.path.join(data, "cards", suit, "%d.png" % rank)).convert("RGBA")
    icon = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    for (suit, rank), angle, x in ((("coeur", 13), 14, 36), (("pic", 1), -10, 96)):
        c = card(suit, rank).resize((120, 180), Image.LANCZOS).rotate(angle, Image.BICUBIC, expand=True)
        icon.alpha_composite(c, (x, 24))
    chip = Image.open(os.path.join(data, "main", "chips.png")).convert("RGBA").resize((96, 96), Image.LANCZOS)
    icon.alpha_composite(chip, (148, 150))
    save_png(icon.resize((64, 64), Image.LANCZOS), os.path.join(data, "icon.png"))
