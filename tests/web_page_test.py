#!/usr/bin/python3
"""The browser suite: the page of the browser build played in Debian's headless Chromium, driven through its
DevTools protocol over a pipe (no driver download), served from this process on the loopback.

    tests/web_page_test.py [--build] SITE REFERENCE_DIR [SHOT_DIR]

SITE is the folder scripts/web made (with --build, this script has scripts/web make it first); REFERENCE_DIR holds the native game's screenshots (docs/screenshots); the
mid-hand picture of the page is written to SHOT_DIR when given. Exits 77 (skipped), with one line saying why, when
Chromium, emscripten or the page is missing.
"""
import functools
import http.server
import json
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib
import base64

SKIP = 77
SITE = REFERENCES = SHOT_DIR = None

# The game's controls (src/tablescreen/play.cpp, ControlTable) and places, in window pixels.
def layout():
    """The table's places as src/tablescreen/layout.h has them: its `constexpr float NAME = value` constants."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "tablescreen", "layout.h")
    with open(path) as f:
        text = f.read()
    found = {name: float(value) for name, value in re.findall(r"\b([A-Z_]+) = (-?[0-9.]+)f?\b", text)}
    xs = re.search(r"PLACE_X\[6\] = \{([^}]*)\}", text).group(1)
    return found, tuple(int(float(v)) for v in xs.split(",")[1:])


def constants(*paths):
    """The `constexpr float NAME = value, NAME = value` constants of the named sources."""
    found = {}
    for path in paths:
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", path)) as f:
            found.update((n, float(v)) for n, v in re.findall(r"\b([A-Z_]+) = (-?[0-9.]+)f?\b", f.read()))
    return found


PLACES, PLACE_X = layout()
DEAL = (int(PLACES["DEAL_X"]), int(PLACES["DEAL_Y"]))
BET_ONE = (int(PLACES["BETONE_X"]), int(PLACES["BETONE_Y"]))
NEXT = (int(PLACES["NEXT_X"]), int(PLACES["NEXT_Y"]))
WEB = (579, 480)
HINT = (int(PLACES["CORNER_PLATE_X"]), int(PLACES["HINT_Y"]))
MENU = (int(PLACES["CORNER_PLATE_X"]), int(PLACES["MENU_Y"]))
MAX_BET = (int(PLACES["MAXBET_X"]), int(PLACES["MAXBET_Y"]))
DOUBLE_PLACES = constants("tablescreen/modes.h", "tablescreen/doublescreen.h")
DOUBLE_PLATE = (int(DOUBLE_PLACES["DOUBLE_PLATE_X"]), int(DOUBLE_PLACES["DOUBLE_PLATE_Y"]))
TAKE = (int(DOUBLE_PLACES["TAKE_X"]), int(DOUBLE_PLACES["TAKE_Y"]))
# The menu's rows as the page shows them (no window rows), by src/app/menu.h's order; a tap right of the arrow
# split steps a value on.
MENU_PLACES = constants("app/menu.h", "app/menu.cpp")
MENU_ROWS = ("game", "pay table", "hands", "double up", "speed", "sound", "volume", "trainer", "warn before a draw",
             "statistics", "strategy chart", "how to play", "back")
# The rows shown share the menu's room, at most MENU_PITCH each.
MENU_ROW_PITCH = min(MENU_PLACES["MENU_PITCH"], (MENU_PLACES["MENU_BOTTOM"] - MENU_PLACES["MENU_TOP"]) / len(MENU_ROWS))


def menu_row(name):
    top = MENU_PLACES["MENU_TOP"] + MENU_ROW_PITCH * MENU_ROWS.index(name)
    return (int(MENU_PLACES["MENU_RIGHT"]) - 60, int(top + MENU_ROW_PITCH / 2))


DEUCES_WILD = 4  # src/rules/games.h's GAME_DEUCES_FULL
PLACE_Y = int(PLACES["PLACE_Y"])
# Where the balance and the stake are shown (the native staking screenshot's 97 and 3; its chips lie at angles of
# their own game's chance).
BALANCE = (20, 12, 142, 52)
STAKE = (498, 12, 622, 52)
# The play states that wait for the player (src/rules/table.h).
STAKING, HOLDING, RESULT = 0, 7, 15
SCREEN_TABLE, SCREEN_INFO, SCREEN_MENU, SCREEN_DOUBLE = 1, 2, 4, 5
GAME_OVER = 17


def decode_png(data):
    """8-bit RGB or RGBA, not interlaced: rows of RGB bytes."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an 8-bit RGB(A) PNG"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
    return width, height, rows


def mean_difference(one, other, box=None):
    """Mean absolute difference per channel, 0..255, over the box (left, top, right, bottom) or the whole."""
    w, h, a = one
    _, _, b = other
    left, top, right, bottom = box or (0, 0, w, h)
    total = 0
    for y in range(top, bottom):
        ra, rb = a[y], b[y]
        total += sum(abs(ra[i] - rb[i]) for i in range(left * 3, right * 3))
    return total / ((right - left) * (bottom - top) * 3)


class Browser:
    """Chromium with its DevTools protocol on file descriptors 3 (commands in) and 4 (answers out)."""

    def __init__(self, profile, extra=()):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        commands_r, self.commands = os.pipe()
        self.answers, answers_w = os.pipe()
        flags = ["--headless", "--remote-debugging-pipe", "--user-data-dir=" + profile, "--no-first-run",
                 "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--disable-extensions", "--disable-default-apps",
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                 "--window-size=800,713"] + list(extra) + ["about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(1, "--no-sandbox")

        # Out of the way of 3 and 4 first, so that neither dup2 overwrites the other's source.
        high_r, high_w = os.dup(commands_r) + 100, os.dup(answers_w) + 100
        os.dup2(commands_r, high_r)
        os.dup2(answers_w, high_w)

        def pipes():
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        self.process = subprocess.Popen([chromium] + flags, preexec_fn=pipes, pass_fds=(3, 4, high_r, high_w),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in (commands_r, answers_w, high_r, high_w):
            os.close(fd)
        self.next_id = 0
        self.buffer = b""
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.answers)

    def _read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def listen(self, seconds):
        """Collects the events that come for a while, asking nothing: a page showing a dialog answers no command."""
        end = time.monotonic() + seconds
        while True:
            while b"\0" in self.buffer:
                message, self.buffer = self.buffer.split(b"\0", 1)
                self.events.append(json.loads(message))
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                return
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its DevTools pipe")
            self.buffer += chunk

    def pump(self, seconds):
        """Lets the page run, collecting the events that come meanwhile."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.evaluate("0")
            time.sleep(0.02)


# Counts the page's WebGL draw calls, and notes when the first came, before any of the page's scripts run.
COUNT_DRAWS = """
window.__draws = 0;
window.__firstDraw = -1;
for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
  for (const name of ["drawArrays", "drawElements"]) {
    const real = proto[name];
    proto[name] = function () {
      if (window.__firstDraw < 0) window.__firstDraw = performance.now();
      window.__draws++;
      return real.apply(this, arguments);
    };
  }
}
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".opus": "audio/ogg", ".png": "image/png",
                      ".webmanifest": "application/manifest+json", "": "application/octet-stream"}

    def log_message(self, *args):
        pass


class Page(unittest.TestCase):
    """A server of the site and a Chromium of its own profile, with the helpers every case uses."""
    FLAGS = ()
    # The table at its own size: 640 CSS pixels wide on a view 713 high (web/index.html's layout).
    VIEW = (800, 713, False)

    @classmethod
    def serve(cls):
        handler = functools.partial(Quiet, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/"

    @classmethod
    def stop_serving(cls):
        if cls.server is not None:
            cls.server.shutdown()
            cls.server.server_close()
            cls.server = None

    @classmethod
    def open_tab(cls):
        b = cls.browser
        target = b.call("Target.createTarget", session=False, url="about:blank")["targetId"]
        cls.page_target = target
        b.session = b.call("Target.attachToTarget", session=False, targetId=target, flatten=True)["sessionId"]
        b.call("Runtime.enable")
        b.call("Log.enable")
        b.call("Page.enable")
        width, height, mobile = cls.VIEW
        b.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=mobile)
        if mobile:
            b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_DRAWS)

    @classmethod
    def close_tab(cls):
        cls.browser.session = None
        cls.browser.call("Target.closeTarget", session=False, targetId=cls.page_target)

    @classmethod
    def setUpClass(cls):
        cls.serve()
        cls.profile = tempfile.mkdtemp(prefix="chromium-")
        cls.browser = Browser(cls.profile, cls.FLAGS)
        cls.browser.call("Target.setDiscoverTargets", session=False, discover=True)
        cls.open_tab()
        cls.started = time.monotonic()
        cls.browser.call("Page.navigate", url=cls.url)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.stop_serving()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def reload(self):
        self.browser.events.clear()
        self.browser.call("Page.navigate", url=self.url)
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60), "the info screen after the reload: " + json.dumps(
            [self.browser.evaluate("document.body.innerText.slice(0, 40)"), self.exceptions(), self.console_errors(),
             self.browser.evaluate("JSON.stringify([Module.storage, FS.syncFSRequests, Module.calledRun])"),
             [e for e in self.browser.events if e.get("method") == "Runtime.consoleAPICalled"][-5:]]))

    def console_warnings(self):
        found = []
        for e in self.browser.events:
            method, params = e.get("method"), e.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") == "warning":
                found.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "warning":
                found.append(params["entry"]["text"])
        return found

    def exceptions(self):
        return [e["params"]["exceptionDetails"] for e in self.browser.events
                if e.get("method") == "Runtime.exceptionThrown"]

    def play_hand(self):
        """One hand by clicks from the staking state: a stake of one, deal, draw, next hand. What it paid."""
        self.assertTrue(self.wait_for(1, STAKING, 15), "waiting for a stake")
        self.click(BET_ONE)
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, HOLDING, 30), "the deal")
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, RESULT, 30), "the draw")
        won = self.watch(4)
        self.click(NEXT)
        self.assertTrue(self.wait_for(1, STAKING, 15), "the next hand")
        return won

    # ---- helpers ----
    def watch(self, what):
        return self.browser.evaluate(f"window.Module && Module.calledRun ? Module._MarvoletWatch({what}) : -1")

    def wait_for(self, what, value, seconds=15):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.watch(what) == value:
                return True
            time.sleep(0.05)
        return False

    def wait_event(self, method, seconds=10):
        """The parameters of the first event of that method since the events were last cleared, or None."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for e in self.browser.events:
                if e.get("method") == method:
                    return e["params"]
            self.browser.listen(0.05)
        return None

    def canvas_origin(self):
        box = self.browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); "
                                    "return [r.left, r.top, r.width, r.height]; })()")
        return box

    def audio(self):
        """The state of the game's Web Audio context: suspended (silent) until the page has made one and it runs."""
        return self.browser.evaluate("!window.Module || !Module.sound || !Module.sound.context ? 'suspended' : "
                                     "Module.sound.context.state")

    def on_canvas(self, at):
        """Window pixels of the game as CSS pixels of the page, wherever and at whatever size the canvas stands."""
        left, top, w, h = self.canvas_origin()
        return left + at[0] * w / 640, top + at[1] * h / 512

    def click(self, at):
        x, y = self.on_canvas(at)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        # A press and its release in one frame still count; let the frame see them.
        self.browser.pump(0.1)

    def pointer_away(self):
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=790, y=655)
        self.browser.pump(0.1)

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            key = "3" if name == "Numpad3" else name
            code_name = f"Key{name.upper()}" if name.isalpha() and len(name) == 1 else \
                f"Digit{name}" if name.isdigit() else "Space" if name == " " else name
            self.browser.call("Input.dispatchKeyEvent", type="rawKeyDown" if kind == "keyDown" and len(key) > 1
                              else kind, key=key, code=code_name, windowsVirtualKeyCode=code)
        self.browser.pump(0.1)

    def picture(self):
        left, top, w, h = self.canvas_origin()
        shot = self.browser.call("Page.captureScreenshot", format="png",
                                 clip={"x": left, "y": top, "width": w, "height": h, "scale": 1})
        return base64.b64decode(shot["data"])

    def reference(self, name):
        with open(os.path.join(REFERENCES, name), "rb") as f:
            return decode_png(f.read())

    def console_errors(self):
        errors = []
        for e in self.browser.events:
            method, params = e.get("method"), e.get("params", {})
            if method == "Runtime.exceptionThrown":
                errors.append(params["exceptionDetails"].get("text", "") + " " +
                              json.dumps(params["exceptionDetails"].get("exception", {}).get("description", "")))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                errors.append(params["entry"]["text"])
        return errors

    def draws_per_second(self, seconds=2.0):
        before = self.browser.evaluate("window.__draws")
        t0 = time.monotonic()
        self.browser.pump(seconds)
        return (self.browser.evaluate("window.__draws") - before) / (time.monotonic() - t0)



class WebPage(Page):
    """One page, played through in order: each case starts where the one before left the game."""

    # ---- the cases, in the order a player meets them ----
    def test_1_page_loads_without_console_error(self):
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60), "the info screen never came")
        first = self.browser.evaluate("window.__firstDraw")
        print(f"\nfirst frame drawn {first / 1000:.2f} s after the navigation began", file=sys.stderr)
        self.browser.pump(0.5)
        for e in self.browser.events:
            if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "warning":
                print("console warning:", e["params"]["args"][0].get("value"), file=sys.stderr)
        self.assertEqual(self.console_errors(), [])
        self.assertEqual(self.console_warnings(), [], "no warning in the console at load")
        self.assertEqual(self.browser.evaluate("document.title"), "Poker Marvolet")
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('loading')).display"),
                         "none", "the loading bar is gone once the game runs")
        self.assertEqual(self.audio(), "suspended", "the page is silent until the first click or key")

    def test_2_first_frame_is_the_info_screen(self):
        shot = decode_png(self.picture())
        self.assertEqual(shot[:2], (640, 512))
        difference = mean_difference(shot, self.reference("info.png"))
        print(f"\ninfo screen: mean difference {difference:.2f} of 255 from the native screenshot", file=sys.stderr)
        self.assertLess(difference, 2.0)

    def test_3_info_screen_idle_draws_nothing(self):
        self.pointer_away()
        rate = self.draws_per_second()
        print(f"\ninfo screen, pointer away: {rate:.1f} draw calls a second", file=sys.stderr)
        self.assertEqual(rate, 0)

    def test_4_a_click_reaches_the_table(self):
        self.click((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 15))
        self.assertEqual(self.audio(), "running", "the sound starts with the first click")
        self.assertEqual((self.watch(2), self.watch(3)), (100, 0))

    def test_5_a_hand_played_by_clicks(self):
        for _ in range(3):
            self.click(BET_ONE)
        self.assertEqual((self.watch(2), self.watch(3)), (97, 3))
        self.pointer_away()
        self.browser.pump(0.3)
        shot, native = decode_png(self.picture()), self.reference("staking.png")
        for name, box in (("balance", BALANCE), ("stake", STAKE)):
            self.assertLess(mean_difference(shot, native, box), 3.0, f"the {name} as the native game shows 97 and 3")
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, HOLDING, 30), "the deal")
        self.click((PLACE_X[0], PLACE_Y))
        self.click((PLACE_X[1], PLACE_Y))
        self.assertEqual(self.watch(5), 0b00011, "places 1 and 2 held")
        if SHOT_DIR:
            self.browser.pump(0.5)
            shot = self.browser.call("Page.captureScreenshot", format="png")
            with open(os.path.join(SHOT_DIR, "browser.png"), "wb") as f:
                f.write(base64.b64decode(shot["data"]))
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, RESULT, 30), "the draw")
        # Paid: the stake is taken, what the hand won added to the balance.
        won = self.watch(4)
        self.assertEqual((self.watch(2), self.watch(3)), (97 + won, 0))
        self.click(NEXT)
        self.assertTrue(self.wait_for(1, STAKING, 15))
        self.assertEqual((self.watch(2), self.watch(3)), (97 + won, 0))

    def test_5b_the_result_is_said(self):
        said = self.browser.evaluate("document.getElementById('said').textContent")
        self.assertRegex(said, r"^[a-z ]+, (you won \d+ credits?|no win)\.$", "the last hand's result in words")
        self.assertEqual(self.browser.evaluate("document.getElementById('said').getAttribute('aria-live')"), "polite")
        self.browser.call("Accessibility.enable")
        nodes = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        live = [n for n in nodes if n.get("role", {}).get("value") == "status"]
        self.assertTrue(live, "a status region in the accessibility tree")
        texts = [n.get("name", {}).get("value", "") for n in nodes]
        self.assertIn(said, texts, "the accessibility tree carries what the live region says")

    def test_6_a_hand_played_by_keys(self):
        balance = self.watch(2)
        self.pointer_away()
        self.key("b", 66)
        self.key("b", 66)
        self.assertEqual((self.watch(2), self.watch(3)), (balance - 2, 2))
        self.key(" ", 32)
        self.assertTrue(self.wait_for(1, HOLDING, 30), "the deal by Space")
        # The browser's SDL numbers the keypad from 1024 up: its 3 holds place 3 as the digit 1 holds place 1.
        self.key("1", 49)
        self.key("Numpad3", 99)
        self.assertEqual(self.watch(5), 0b00101, "places 1 and 3 held by 1 and keypad 3")
        self.key("Enter", 13)
        self.assertTrue(self.wait_for(1, RESULT, 30), "the draw by Return")
        won = self.watch(4)
        self.assertEqual((self.watch(2), self.watch(3)), (balance - 2 + won, 0))
        self.key("n", 78)
        self.assertTrue(self.wait_for(1, STAKING, 15), "the next hand by N")
        self.assertEqual(self.watch(3), 0)
        # F1 and Shift are numbered from 1024 up too: F1 shows the info screen, Shift alone leaves it up.
        self.key("F1", 112)
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 10), "the info screen by F1")
        self.key("Shift", 16)
        self.browser.pump(0.2)
        self.assertEqual(self.watch(0), SCREEN_INFO, "Shift alone is no press")
        self.key(" ", 32)
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 10), "back to the table by Space")

    def test_7_table_idle_draws_nothing_once_the_pointer_leaves(self):
        # Over a control that responds, its glow pulses; leaving the page's table is leaving the game's window.
        left, top, _, _ = self.canvas_origin()
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=left + BET_ONE[0], y=top + BET_ONE[1])
        hovering = self.draws_per_second(1.0)
        self.pointer_away()
        self.browser.pump(0.5)
        rate = self.draws_per_second()
        print(f"\ntable waiting: {hovering:.0f} draw calls a second with the pointer on BET ONE, {rate:.1f} with "
              "the pointer away", file=sys.stderr)
        self.assertGreater(hovering, 0)
        self.assertEqual(rate, 0)

    def test_7b_full_screen_through_the_browser(self):
        self.key("F11", 122)
        self.browser.pump(0.5)
        self.assertEqual(self.browser.evaluate("document.fullscreenElement && document.fullscreenElement.id"),
                         "frame")
        _, _, w, h = self.canvas_origin()
        self.assertAlmostEqual(w / h, 1.25, places=2)
        self.key("F11", 122)
        self.browser.pump(0.5)
        self.assertIsNone(self.browser.evaluate("document.fullscreenElement"))
        self.assertEqual(self.canvas_origin()[2:], [640, 512])

    def test_8_web_page_control_opens_one_tab(self):
        self.browser.events.clear()
        self.click(WEB)
        self.click(WEB)
        self.browser.pump(1.0)
        opened = [e["params"]["targetInfo"] for e in self.browser.events
                  if e.get("method") == "Target.targetCreated" and e["params"]["targetInfo"]["type"] == "page"]
        self.assertEqual(len(opened), 1, opened)
        tab = opened[0]["targetId"]
        urls = {e["params"]["targetInfo"]["url"] for e in self.browser.events
                if e.get("method") in ("Target.targetCreated", "Target.targetInfoChanged")
                and e["params"]["targetInfo"]["targetId"] == tab}
        self.browser.call("Target.closeTarget", session=False, targetId=tab)
        # Back to the game's tab, as the player comes back to it: a tab left hidden runs no frame at all.
        end = time.monotonic() + 5
        while self.browser.evaluate("document.visibilityState") != "visible" and time.monotonic() < end:
            self.browser.call("Target.activateTarget", session=False, targetId=self.page_target)
            self.browser.pump(0.1)
        self.assertEqual(self.browser.evaluate("document.visibilityState"), "visible")
        # The second click came while the new tab hid the game, which reads it on its next frame: no second tab.
        self.browser.events.clear()
        self.browser.pump(1.0)
        self.assertEqual([e for e in self.browser.events if e.get("method") == "Target.targetCreated"
                          and e["params"]["targetInfo"]["type"] == "page"], [])
        # Built with no web host (the default), the control opens the manual page the site serves beside the game.
        self.assertTrue(any(u.endswith("/manual.html") for u in urls), urls)
        self.assertEqual(self.console_errors(), [])


    def test_9a_accessibility_tree_and_tab_order(self):
        self.browser.call("Accessibility.enable")
        nodes = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        names = {n.get("name", {}).get("value", "") for n in nodes if not n.get("ignored")}
        self.assertIn("Poker Marvolet video poker table", names, "the canvas has a name")
        controls = self.browser.evaluate("""[...document.querySelectorAll('button, a[href], [tabindex]')]
            .filter(e => e.tabIndex >= 0 && e.getClientRects().length).map(e => e.id || e.textContent.trim())""")
        self.assertGreaterEqual(set(controls), {"canvas", "full", "reset", "Manual", "about", "Poker Marvolet"})
        reached, outlined = [], []
        self.browser.evaluate("document.activeElement.blur(), 0")
        for _ in range(len(controls) + 2):
            for kind in ("rawKeyDown", "keyUp"):
                self.browser.call("Input.dispatchKeyEvent", type=kind, key="Tab", code="Tab",
                                  windowsVirtualKeyCode=9)
            at = self.browser.evaluate("""(() => { const e = document.activeElement;
                const s = getComputedStyle(e);
                return [e.id || e.textContent.trim(), s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2]; })()""")
            reached.append(at[0])
            if at[1]:
                outlined.append(at[0])
        self.assertGreaterEqual(set(reached), set(controls), f"Tab reached {reached}")
        self.assertGreaterEqual(set(outlined), set(controls), "each control shows its focus")
        self.assertEqual(self.watch(0), SCREEN_TABLE, "Tab is the page's, not the game's")
        self.browser.evaluate("document.activeElement.blur(), 0")

    def test_9b_statistics_and_settings_kept_across_a_reload(self):
        hands, game, trainer, speed = self.watch(8), self.watch(7), self.watch(9), self.watch(6)
        self.assertGreaterEqual(hands, 2, "the hands played so far are counted")
        self.pointer_away()
        # Each write to the browser's storage held open a while: the speed's save comes while the trainer's runs.
        self.browser.evaluate("""(() => { const real = FS.syncfs;
            FS.syncfs = (populate, done) => real(populate, e => setTimeout(() => done(e), 400)); })(), 0""")
        self.key("t", 84)
        self.assertEqual(self.watch(9), 1 - trainer, "T switches the trainer")
        self.assertTrue(self.browser.evaluate("Module.storage.busy"), "the trainer's save is being written")
        self.key("f", 70)
        self.assertEqual(self.watch(6), speed % 3 + 1, "F steps the speed")
        self.assertTrue(self.browser.evaluate("Module.storage.again"), "the speed's save waits for that write")
        end = time.monotonic() + 10
        while self.browser.evaluate("Module.storage.busy") and time.monotonic() < end:
            time.sleep(0.05)
        # Reloaded in the same tab.
        self.reload()
        self.assertEqual((self.watch(8), self.watch(7), self.watch(9), self.watch(6)),
                         (hands, game, 1 - trainer, speed % 3 + 1))
        self.assertEqual(self.console_errors(), [])

    def test_9c_leaving_during_a_hand_asks(self):
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60))
        self.click((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 15))
        self.click(BET_ONE)
        self.assertEqual(self.watch(3), 1)
        self.browser.events.clear()
        self.browser.evaluate("setTimeout(() => location.reload(), 0), 0")
        asked = self.wait_event("Page.javascriptDialogOpening", 10)
        self.assertIsNotNone(asked, "a reload with a stake down asks first")
        self.assertEqual(asked["type"], "beforeunload")
        self.browser.call("Page.handleJavaScriptDialog", accept=False)
        self.browser.pump(0.3)
        self.assertEqual((self.watch(0), self.watch(3)), (SCREEN_TABLE, 1), "staying keeps the hand")
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, HOLDING, 30))
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, RESULT, 30))
        # At the result the hand is paid: the tab goes at once.
        self.browser.events.clear()
        self.browser.evaluate("setTimeout(() => location.reload(), 0), 0")
        asked = self.wait_event("Page.javascriptDialogOpening", 2)
        if asked:
            self.browser.call("Page.handleJavaScriptDialog", accept=True)
        self.assertIsNone(asked, "between hands the page reloads without asking")
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60), "reloaded")

    def test_9d_reset_statistics_by_the_page_control(self):
        self.browser.evaluate("window.confirm = () => true, 0")
        self.browser.evaluate("document.getElementById('reset').click(), 0")
        self.assertEqual(self.watch(8), 0)
        self.browser.pump(1.0)
        self.close_tab()
        self.open_tab()
        self.reload()
        self.assertEqual(self.watch(8), 0, "the reset is kept")


class KeptThroughTrouble(Page):
    """The kept files against a tab closed while saving, a broken stored file, and the network gone."""

    def test_1_tab_closed_while_saving_loads_again(self):
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60))
        self.click((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 15))
        self.play_hand()
        self.click(BET_ONE)
        self.click(DEAL)
        self.assertTrue(self.wait_for(1, HOLDING, 30))
        self.click(DEAL)
        # The hand is paid and its save begins as the result shows: the tab goes at once.
        self.assertTrue(self.wait_for(1, RESULT, 30))
        self.close_tab()
        self.open_tab()
        self.browser.call("Page.navigate", url=self.url)
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60), "the page loads after a tab closed mid-save")
        self.assertIn(self.watch(8), (1, 2), "at most the hand being saved is lost")
        self.assertEqual(self.exceptions(), [])

    def test_2_a_broken_stored_file_is_told_once_and_replaced(self):
        path = self.browser.evaluate("Module.storage.home + '/.config/poker-marvolet/settings'")
        self.browser.evaluate(f"""new Promise(done => {{
            FS.mkdirTree({json.dumps(path.rsplit("/", 1)[0])}); FS.writeFile({json.dumps(path)}, "\\u0001 not a settings file\\n");
            FS.syncfs(false, done); }})""")
        self.reload()
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('notice')).display"), "block")
        told = self.browser.evaluate("document.getElementById('noticetext').textContent")
        self.assertEqual(told.count("could not be read"), 1, told)
        self.assertIn("settings", told)
        self.click((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 15), "play goes on")
        self.play_hand()
        self.key("t", 84)
        self.browser.pump(1.0)
        self.reload()
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('notice')).display"), "none",
                         "told once: the broken file was replaced")
        self.assertEqual(self.exceptions(), [])

    def test_2b_what_start_up_moved_aside_is_kept_once_the_tab_is_hidden(self):
        path = self.browser.evaluate("Module.storage.home + '/.local/state/poker-marvolet/statistics'")
        self.browser.evaluate(f"""new Promise(done => {{
            FS.mkdirTree({json.dumps(path.rsplit("/", 1)[0])}); FS.writeFile({json.dumps(path)}, "\\u0001 broken\\n");
            FS.syncfs(false, done); }})""")
        self.reload()
        told = self.browser.evaluate("document.getElementById('noticetext').textContent")
        self.assertIn("statistics", told)
        # No hand, no setting: only the tab put away writes the move aside back.
        other = self.browser.call("Target.createTarget", session=False, url="about:blank")["targetId"]
        end = time.monotonic() + 10
        while time.monotonic() < end and (self.browser.evaluate("document.visibilityState") != "hidden"
                                          or self.browser.evaluate("Module.storage.busy")):
            time.sleep(0.05)
        self.assertEqual(self.browser.evaluate("document.visibilityState"), "hidden")
        self.browser.call("Target.closeTarget", session=False, targetId=other)
        self.browser.call("Target.activateTarget", session=False, targetId=self.page_target)
        self.reload()
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('notice')).display"), "none",
                         "the broken file, moved aside, is not found again")
        self.assertEqual(self.exceptions(), [])

    def test_3_a_second_visit_plays_with_the_server_stopped(self):
        controlled = self.browser.evaluate("""new Promise(done => navigator.serviceWorker.ready.then(() => {
            const wait = () => navigator.serviceWorker.controller ? done(true) : setTimeout(wait, 100);
            wait(); }))""")
        self.assertTrue(controlled)
        # The worker caches the whole site as it installs; give it the time to finish.
        self.browser.pump(2.0)
        self.stop_serving()
        self.reload()
        self.click((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 15))
        self.play_hand()
        self.assertEqual(self.exceptions(), [])


class WithoutWebGL(Page):
    FLAGS = ("--disable-webgl", "--disable-3d-apis")

    def test_the_page_says_so_and_throws_nothing(self):
        end = time.monotonic() + 20
        # (before the navigation is under way the tab is still on its blank page, with no such element)
        while time.monotonic() < end and self.browser.evaluate(
                "(e => e && getComputedStyle(e).display)(document.getElementById('problem'))") != "block":
            time.sleep(0.1)
        text = self.browser.evaluate("document.getElementById('problem').textContent")
        self.assertIn("WebGL", text)
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('loading')).display"), "none")
        self.browser.pump(1.0)
        self.assertEqual(self.exceptions(), [])


class Touch:
    """Played by taps alone on a phone's screen; the canvas as large as the screen's limiting side allows."""

    def tap(self, at):
        x, y = self.on_canvas(at)
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        self.browser.pump(0.15)

    def test_touch_only_play_fills_the_screen(self):
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60))
        width, height, _ = self.VIEW
        _, _, w, h = self.canvas_origin()
        self.assertAlmostEqual(w / h, 1.25, places=2)
        self.assertGreaterEqual(max(w / width, h / height), 0.9, f"{w} x {h} on {width} x {height}")
        self.assertEqual(self.console_warnings(), [])
        self.tap((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 15), "a tap reaches the table")
        self.assertEqual(self.audio(), "running", "the sound starts with the first tap")
        self.tap(BET_ONE)
        self.assertEqual(self.watch(3), 1)
        self.tap(DEAL)
        self.assertTrue(self.wait_for(1, HOLDING, 30))
        self.tap((PLACE_X[2], PLACE_Y))
        self.assertEqual(self.watch(5), 0b00100)
        self.tap(DEAL)
        self.assertTrue(self.wait_for(1, RESULT, 30))
        self.tap(NEXT)
        self.assertTrue(self.wait_for(1, STAKING, 15))
        if SHOT_DIR:
            shot = self.browser.call("Page.captureScreenshot", format="png")
            with open(os.path.join(SHOT_DIR, f"browser-{width}x{height}.png"), "wb") as f:
                f.write(base64.b64decode(shot["data"]))


    def test_whole_game_in_deuces_wild_with_hint_and_trainer_by_taps(self):
        self.assertTrue(self.wait_for(1, STAKING, 15))
        _, _, w, _ = self.canvas_origin()
        scale = w / 640
        targets = {"round buttons": 2 * PLACES["BUTTON_HALF"], "info button": 2 * PLACES["INFO_HALF"],
                   "hint and menu plates (high)": (PLACES["MENU_Y"] - PLACES["HINT_Y"]),
                   "menu rows (high)": MENU_ROW_PITCH, "bottom row (high)": 46,
                   "cards (wide)": 2 * PLACES["PLACE_HALF_W"]}
        print("\ntouch targets at %d x %d, CSS px: " % self.VIEW[:2] + ", ".join(
            f"{name} {side * scale:.0f}" for name, side in targets.items()), file=sys.stderr)
        # The game and the trainer chosen in the menu, the speed stepped to the fastest.
        self.tap(MENU)
        self.assertTrue(self.wait_for(0, SCREEN_MENU, 10), "the menu plate opens the menu")
        for _ in range(5):
            if self.watch(7) == DEUCES_WILD:
                break
            self.tap(menu_row("game"))
        self.assertEqual(self.watch(7), DEUCES_WILD)
        if not self.watch(9):
            self.tap(menu_row("trainer"))
        self.assertEqual(self.watch(9), 1, "the trainer on")
        for _ in range(3):
            if self.watch(6) == 3:
                break
            self.tap(menu_row("speed"))
        self.assertEqual(self.watch(6), 3)
        self.tap(menu_row("back"))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 10), "back to the table")
        hands, judged, best = self.watch(8), self.watch(10), self.watch(11)
        played = 0
        while played < 3 and self.watch(2) >= 5:
            balance = self.watch(2)
            self.tap(MAX_BET)
            self.assertEqual(self.watch(3), 5)
            self.tap(DEAL)
            self.assertTrue(self.wait_for(1, HOLDING, 30))
            # The hint holds the best cards; the trainer then judges the draw made with them.
            self.tap(HINT)
            self.browser.pump(0.2)
            self.tap(DEAL)
            self.assertTrue(self.wait_for(1, RESULT, 30) or self.watch(1) == GAME_OVER, "the draw")
            played += 1
            self.assertEqual(self.watch(2), balance - 5 + self.watch(4))
            self.assertEqual((self.watch(8), self.watch(10), self.watch(11)),
                             (hands + played, judged + played, best + played),
                             "each hand counted, judged, and played as the hint held it: a best hold")
            if self.watch(1) == GAME_OVER:
                break
            self.tap(NEXT)
            self.assertTrue(self.wait_for(1, STAKING, 15))
        self.assertEqual(played, 3)
        self.assertEqual(self.exceptions(), [])


    # After the whole game (the tests run in their names' order, on one page): at the table, staking.
    def test_whole_ten_hand_deal_and_a_double_up_by_taps(self):
        self.assertTrue(self.wait_for(1, STAKING, 15))
        if self.wait_for(0, SCREEN_INFO, 1):
            self.tap((320, 256))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 10))
        # ten hands and the double-up chosen in the menu
        self.tap(MENU)
        self.assertTrue(self.wait_for(0, SCREEN_MENU, 10), "the menu plate opens the menu")
        for _ in range(4):
            if self.watch(12) == 10:
                break
            self.tap(menu_row("hands"))
        self.assertEqual(self.watch(12), 10)
        if not self.watch(13):
            self.tap(menu_row("double up"))
        self.assertEqual(self.watch(13), 1, "the double-up offered")
        self.tap(menu_row("back"))
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 10), "back to the table")
        # a credit a hand until a deal pays
        won = False
        for deal in range(12):
            if self.watch(2) < 10:
                break
            balance = self.watch(2)
            self.tap(BET_ONE)
            self.tap(DEAL)
            self.assertTrue(self.wait_for(1, HOLDING, 30), "deal %d" % deal)
            self.tap(HINT)
            self.browser.pump(0.2)
            self.tap(DEAL)
            self.assertTrue(self.wait_for(1, RESULT, 30) or self.watch(1) == GAME_OVER, "the draw, deal %d" % deal)
            self.assertEqual(self.watch(2), balance - 10 + self.watch(4), "ten hands staked and paid")
            if self.watch(4) > 0:
                won = True
                break
            self.tap(NEXT)
            self.assertTrue(self.wait_for(1, STAKING, 15))
        self.assertTrue(won, "no win in twelve ten-hand deals")
        # the win doubled or lost: a face-down card picked, then the win taken
        win = self.watch(4)
        self.tap(DOUBLE_PLATE)
        self.assertTrue(self.wait_for(0, SCREEN_DOUBLE, 10), "the double-up's screen")
        self.tap((int(PLACE_X[3]), PLACE_Y))
        self.browser.pump(1.0)
        self.tap(TAKE)
        self.assertTrue(self.wait_for(0, SCREEN_TABLE, 10), "back at the table")
        self.assertIn(self.watch(2) - (balance - 10 + win), (-win, 0, win), "the win lost, given back or doubled")
        self.assertEqual(self.exceptions(), [])


class TouchPortrait(Touch, Page):
    VIEW = (390, 844, True)

    @classmethod
    def open_tab(cls):
        super().open_tab()
        cls.browser.call("Emulation.setEmulatedMedia",
                         features=[{"name": "prefers-reduced-motion", "value": "reduce"}])

    def test_reduced_motion_shortens_the_flights(self):
        self.assertTrue(self.wait_for(0, SCREEN_INFO, 60))
        self.assertEqual(self.watch(6), 3, "the fastest speed on a first visit asking for less motion")


class TouchLandscape(Touch, Page):
    VIEW = (844, 390, True)


def main():
    global SITE, REFERENCES, SHOT_DIR
    args = sys.argv[1:]
    build = args[:1] == ["--build"]
    if build:
        args = args[1:]
    SITE, REFERENCES = args[0], args[1]
    SHOT_DIR = args[2] if len(args) > 2 else None
    if not (shutil.which("chromium") or shutil.which("chromium-browser")):
        print("browser suite skipped: no chromium on PATH (scripts/install-deps web installs it)")
        return SKIP
    if build:
        if not shutil.which("emcc"):
            print("browser suite skipped: no emscripten (emcc) on PATH (scripts/install-deps web installs it)")
            return SKIP
        top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        started = time.monotonic()
        made = subprocess.run([os.path.join(top, "scripts", "web"), SITE], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
        if made.returncode != 0:
            print(made.stdout)
            print("the page did not build (scripts/web)")
            return 1
        print(f"page built by scripts/web in {time.monotonic() - started:.1f} s", file=sys.stderr)
        build_dir = os.environ.get("MARVOLET_WEB_BUILD", os.path.join(top, "build-web", "cmake"))
        layers = subprocess.run([sys.executable, os.path.join(top, "tools", "check-layers"), os.path.join(top, "src"),
                                 "--objects", build_dir], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        print(layers.stdout, file=sys.stderr)
        if layers.returncode != 0:
            print("the browser build's objects break the layers (tools/check-layers --objects)")
            return 1
    if not os.path.exists(os.path.join(SITE, "poker-marvolet.wasm")):
        print(f"browser suite skipped: no page built in {SITE} (scripts/web builds it; it needs emscripten)")
        return SKIP
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False, failfast=True).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
