"""The manual page the table's WEB PAGE control opens when the build names no web host, on the desktop and in the
web page: the README's player part (from its first lines to how to play, keys, the pay table, settings,
troubleshooting and the web page's differences) as one small HTML page, with no script and no font of its own."""

import html
import os
import re
import textwrap

# The README's sections for players, by their headings; everything from "Build, test, install" on is for builders.
SKIPPED = ("Two commands",)
LAST = "Build, test, install"

# Under the title: the same page is opened from the desktop game and from the web page.
FOR_BOTH = ("This manual is for the game on the Linux desktop and as a web page: what differs in the page is under "
            "[In a web browser](#in-a-web-browser).")

STYLE = """body{max-width:46em;margin:2em auto;padding:0 1em;font-family:sans-serif;line-height:1.45;color:#1b1b1b;
background:#fdfdf8}h1,h2,h3{color:#0c4a24}table{border-collapse:collapse;margin:.6em 0}td,th{border:1px solid #bbb;
padding:.2em .6em;text-align:left}th{background:#e8efe6}code{background:#eee;padding:0 .2em}"""


def _inline(text):
    """Escapes a line and turns the README's inline marks into HTML: code, bold, links (kept only within the page)."""
    out = []
    for n, part in enumerate(re.split(r"(`[^`]*`)", text)):
        if n % 2:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r"\*\*(.+?)\*\*", r"<b>\1</b>", part)
        # a link into this page stays a link; one to a file beside the README is not installed: its words stay
        part = re.sub(r"\[([^\]]+)\]\((#[a-z0-9-]+)\)", r'<a href="\2">\1</a>', part)
        part = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", part)
        out.append(part)
    return "".join(out)


def _anchor(title):
    """The anchor GitHub gives a heading, so that the README's own links work in the page."""
    return re.sub(r"[^a-z0-9 -]", "", title.lower()).replace(" ", "-")


def _player_part(lines):
    """The README's lines for players: up to the builders' part, without the sections named in SKIPPED."""
    kept, skipping = [], False
    for line in lines:
        heading = re.match(r"(#+) (.*)", line)
        if heading:
            if heading.group(2) == LAST:
                break
            if len(heading.group(1)) <= 2:
                skipping = heading.group(2) in SKIPPED
        if not skipping:
            kept.append(line)
    return kept


def page(readme_text):
    """The whole HTML page for the README's text."""
    body, para, table, items = [], [], [], None

    def flush():
        nonlocal para, table, items
        # the pictures and the whole README's contents stay in the repository
        if para and para[0].startswith(("More pictures:", "Contents:", "To put the page up")):
            para = []
        if para:
            body.append("<p>" + _inline(" ".join(para)) + "</p>")
        if table:
            rows = [r for r in table if not re.match(r"^\|[\s|:-]+\|$", r)]
            body.append("<table>")
            for n, row in enumerate(rows):
                cells = [c.strip() for c in row.strip().strip("|").split(" | ")]
                tag = "th" if n == 0 else "td"
                body.append("<tr>" + "".join("<%s>%s</%s>" % (tag, _inline(c), tag) for c in cells) + "</tr>")
            body.append("</table>")
        if items:
            kind, entries = items
            body.append("<%s>" % kind + "".join("<li>" + _inline(" ".join(e)) + "</li>" for e in entries)
                        + "</%s>" % kind)
        para, table, items = [], [], None

    for line in _player_part(readme_text.splitlines()):
        heading = re.match(r"(#+) (.*)", line)
        bullet = re.match(r"(- |\d+\. )(.*)", line)
        if heading:
            flush()
            level, title = len(heading.group(1)), heading.group(2)
            body.append('<h%d id="%s">%s</h%d>' % (level, _anchor(title), _inline(title), level))
            if level == 1:
                body.append("<p>" + _inline(FOR_BOTH) + "</p>")
        elif line.startswith("!["):
            continue  # the screenshots stay in the repository
        elif line.startswith("|"):
            if para or items:
                flush()
            table.append(line)
        elif bullet:
            kind = "ul" if bullet.group(1) == "- " else "ol"
            if items is None or items[0] != kind or para or table:
                flush()
                items = (kind, [])
            items[1].append([bullet.group(2)])
        elif not line.strip():
            flush()
        elif items is not None and line.startswith("  "):
            items[1][-1].append(line.strip())
        elif line.startswith("    "):
            flush()
            body.append("<pre>" + html.escape(line.strip()) + "</pre>")
        else:
            if table or items:
                flush()
            para.append(line.strip())
    flush()
    # short lines: readable as source, and no line a packaging check takes for a minified file
    body = [b if b.startswith("<pre>") else textwrap.fill(b, 110, break_long_words=False, break_on_hyphens=False)
            for b in body]
    style = STYLE.replace("\n", "").replace("}", "}\n").strip()
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Poker Marvolet: how to play</title>\n<style>\n" + style + "\n</style>\n</head>\n"
            "<body>\n" + "\n".join(body) + "\n</body>\n</html>\n")


def build(data):
    """Called by make-assets: writes data/manual.html from the README beside tools/."""
    readme = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "README.md")
    with open(readme, encoding="utf-8") as f:
        text = page(f.read())
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "manual.html"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
