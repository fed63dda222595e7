#!/usr/bin/python3
"""The page's time to its first picture in headless Chromium (WebGL on SwiftShader), from the navigation's start
to the first WebGL draw call and to the info screen, over fresh loads with the browser's cache and the service
worker's copy bypassed; each round loads it served plain and served gzipped (as a server sending scripts/web's .gz
files does), beside one round of the native game's start-up to its first picture (bench_startup 1, when built), so
that the figures share the machine's load. Also the bytes each load took over the network, plain and compressed.

    bench/web_startup.py [ROUNDS [SITE [BENCH_STARTUP]]]
        (SITE: build-web/site, made by scripts/web; BENCH_STARTUP: build-bench/bench/bench_startup)
"""
import functools
import http.server
import importlib.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
found = importlib.util.spec_from_file_location("web_page_test", os.path.join(top, "tests", "web_page_test.py"))
page = importlib.util.module_from_spec(found)
found.loader.exec_module(page)

# The page's first picture, the info screen: the game on its info screen and something drawn.
WATCH_INFO = """
window.__info = -1;
(function poll() {
  if (window.Module && Module.calledRun && Module._MarvoletWatch(0) == 2 && window.__draws > 0) {
    window.__info = performance.now(); return;
  }
  requestAnimationFrame(poll);
})();"""


class Compressed(page.Quiet):
    """The site as a server that sends a file's .gz beside it to a browser taking gzip."""

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path + ".gz"):
            return super().send_head()
        body = open(path + ".gz", "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.end_headers()
        return body


# The bare page beside it: one canvas, a WebGL context, one triangle drawn. What any page pays before its first
# picture here: the navigation, a context on SwiftShader, its first shader.
BARE_PAGE = """<!doctype html><html><head><meta charset="utf-8"><title>bare</title></head><body>
<canvas id="c" width="640" height="512"></canvas><script>
const gl = document.getElementById("c").getContext("webgl");
const shader = (kind, text) => { const s = gl.createShader(kind); gl.shaderSource(s, text); gl.compileShader(s);
  return s; };
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER, "attribute vec2 p; void main() { gl_Position = vec4(p, 0, 1); }"));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(0, 0.3, 0.1, 1); }"));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 3, -1, -1, 3]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
requestAnimationFrame(() => { gl.drawArrays(gl.TRIANGLES, 0, 3); window.__info = performance.now(); });
</script></body></html>
"""


def serve(handler, site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def load(browser, url, settle=1.5):
    """One fresh load: ms to the first draw call and to the info screen, and the bytes the network carried."""
    target = browser.call("Target.createTarget", session=False, url="about:blank")["targetId"]
    browser.session = browser.call("Target.attachToTarget", session=False, targetId=target, flatten=True)["sessionId"]
    browser.call("Page.enable")
    browser.call("Network.enable")
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    browser.call("Network.setBypassServiceWorker", bypass=True)
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=page.COUNT_DRAWS + WATCH_INFO)
    browser.events.clear()
    browser.call("Page.navigate", url=url)
    result = None
    end = time.monotonic() + 60
    while time.monotonic() < end:
        shown = browser.evaluate("window.__info === undefined ? -1 : window.__info")
        if shown is not None and shown >= 0:
            # the sounds come after the first picture: their bytes count too, once they are in
            browser.pump(settle)
            carried = sum(e["params"]["encodedDataLength"] for e in browser.events
                          if e.get("method") == "Network.loadingFinished")
            result = (browser.evaluate("window.__firstDraw"), shown, carried)
            break
        time.sleep(0.02)
    browser.session = None
    browser.call("Target.closeTarget", session=False, targetId=target)
    return result


def native_round(binary):
    """One round of bench_startup: the bare window's and the game's first picture, ms from the spawn."""
    out = subprocess.run([binary, "1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    bare = re.search(r"bare window\s+window\s+[\d.]+ ms\s+first picture\s+([\d.]+) ms", out)
    game = re.search(r"game, full data folder\s+window\s+[\d.]+ ms\s+first picture\s+([\d.]+) ms", out)
    return (float(bare.group(1)), float(game.group(1))) if bare and game else None


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    site = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "build-web", "site")
    native = sys.argv[3] if len(sys.argv) > 3 else os.path.join(top, "build-bench", "bench", "bench_startup")
    if not os.path.exists(os.path.join(site, "poker-marvolet.wasm")) or not shutil.which("chromium"):
        print(f"page start-up: skipped (no page in {site}, scripts/web builds it; or no chromium)")
        return 0
    if not (os.access(native, os.X_OK) and os.environ.get("DISPLAY")):
        native = None
    bare_site = tempfile.mkdtemp(prefix="bare-page-")
    with open(os.path.join(bare_site, "index.html"), "w") as f:
        f.write(BARE_PAGE)
    bare_server, bare_url = serve(page.Quiet, bare_site)
    plain_server, plain_url = serve(page.Quiet, site)
    gz_server, gz_url = serve(Compressed, site)
    profile = tempfile.mkdtemp(prefix="chromium-")
    browser = page.Browser(profile)
    loads = {"plain": [], "gzip": []}
    bare = []
    natives = []
    try:
        for _ in range(rounds):
            if native:
                one = native_round(native)
                if one:
                    natives.append(one)
            one = load(browser, bare_url, settle=0)
            if one:
                bare.append(one[0])
            for kind, url in (("plain", plain_url), ("gzip", gz_url)):
                one = load(browser, url)
                if one:
                    loads[kind].append(one)
    finally:
        browser.close()
        bare_server.shutdown()
        shutil.rmtree(bare_site, ignore_errors=True)
        plain_server.shutdown()
        gz_server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    print(f"Page start-up in headless Chromium, {rounds} rounds, each beside one native start-up; medians, ms from "
          "the navigation (the page) or the spawn (native), cache and service worker bypassed")
    game = statistics.median(g for _, g in natives) if natives else None
    if natives:
        print(f"  native: bare window's first picture {statistics.median(b for b, _ in natives):7.1f} ms, "
              f"the game's {game:7.1f} ms")
    if bare:
        print(f"  a bare WebGL page (one triangle): first draw {statistics.median(bare):7.1f} ms")
    for kind, got in loads.items():
        if not got:
            continue
        first, info = statistics.median(f for f, _, _ in got), statistics.median(i for _, i, _ in got)
        ratio = f"   {first / game:.2f} x and {info / game:.2f} x the game's (goal: at most 2 x)" if game else ""
        print(f"  page served {kind:5}: first WebGL draw {first:7.1f} ms, info screen {info:7.1f} ms{ratio}")
        print(f"    carried over the network: {statistics.median(c for _, _, c in got) / 1024:.0f} kB")
    names = ("index.html", "poker-marvolet.js", "poker-marvolet.wasm", "poker-marvolet.data")
    files = [(n, os.path.getsize(os.path.join(site, n)), os.path.join(site, n)) for n in names]
    sounds = os.path.join(site, "data", "sounds")
    for n in sorted(os.listdir(sounds)) if os.path.isdir(sounds) else []:
        if n.endswith(".opus"):
            files.append(("data/sounds/" + n, os.path.getsize(os.path.join(sounds, n)), os.path.join(sounds, n)))

    def size(path):
        return os.path.getsize(path) if os.path.exists(path) else 0

    print("  files (plain / .gz / .br kB): " + ", ".join(
        f"{n} {s / 1024:.0f} / {size(p + '.gz') / 1024:.0f} / {size(p + '.br') / 1024:.0f}"
        for n, s, p in files if not n.startswith("data/sounds/")))
    heard = [(s, size(p + ".gz"), size(p + ".br")) for n, s, p in files if n.startswith("data/sounds/")]
    if heard:
        print(f"    and {len(heard)} sounds (Opus): {sum(h[0] for h in heard) / 1024:.0f} / "
              f"{sum(h[1] for h in heard) / 1024:.0f} / {sum(h[2] for h in heard) / 1024:.0f}")
    total = [sum(f[1] for f in files), sum(size(f[2] + ".gz") for f in files), sum(size(f[2] + ".br") for f in files)]
    print(f"    in all: {total[0] / 1024:.0f} kB plain, {total[1] / 1024:.0f} kB gzip, {total[2] / 1024:.0f} kB brotli")
    return 0


if __name__ == "__main__":
    sys.exit(main())
