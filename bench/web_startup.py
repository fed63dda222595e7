#!/usr/bin/python3
"""The page's time to its first picture in headless Chromium (WebGL on SwiftShader), from the navigation's start
to the first WebGL draw call and to the info screen, over fresh loads with the browser's cache off; bench/run prints
it beside the native game's start-up to the first picture (bench_startup), on the same machine in the same run.

    bench/web_startup.py [ROUNDS [SITE]]      (SITE: build-web/site, made by scripts/web)
"""
import functools
import http.server
import importlib.util
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
found = importlib.util.spec_from_file_location("web_page_test", os.path.join(top, "tests", "web_page_test.py"))
page = importlib.util.module_from_spec(found)
found.loader.exec_module(page)


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    site = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "build-web", "site")
    if not os.path.exists(os.path.join(site, "poker-marvolet.wasm")) or not shutil.which("chromium"):
        print(f"page start-up: skipped (no page in {site}, scripts/web builds it; or no chromium)")
        return 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(page.Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="chromium-")
    browser = page.Browser(profile)
    first, info = [], []
    try:
        for _ in range(rounds):
            target = browser.call("Target.createTarget", session=False, url="about:blank")["targetId"]
            browser.session = browser.call("Target.attachToTarget", session=False, targetId=target,
                                           flatten=True)["sessionId"]
            browser.call("Page.enable")
            browser.call("Network.enable")
            browser.call("Network.setCacheDisabled", cacheDisabled=True)
            browser.call("Page.addScriptToEvaluateOnNewDocument", source=page.COUNT_DRAWS + """
window.__info = -1;
(function poll() {
  if (window.Module && Module.calledRun && Module._MarvoletWatch(0) == 2 && window.__draws > 0) {
    window.__info = performance.now(); return;
  }
  requestAnimationFrame(poll);
})();""")
            browser.call("Page.navigate", url=url)
            end = time.monotonic() + 60
            while time.monotonic() < end:
                shown = browser.evaluate("window.__info === undefined ? -1 : window.__info")
                if shown is not None and shown >= 0:
                    first.append(browser.evaluate("window.__firstDraw"))
                    info.append(shown)
                    break
                time.sleep(0.05)
            browser.session = None
            browser.call("Target.closeTarget", session=False, targetId=target)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    sizes = {name: os.path.getsize(os.path.join(site, name))
             for name in ("poker-marvolet.wasm", "poker-marvolet.js", "poker-marvolet.data", "index.html")}
    print(f"Page start-up in headless Chromium: median of {len(info)} loads, cache off (ms from the navigation)")
    if info:
        print(f"  first WebGL draw call        {statistics.median(first):8.1f} ms")
        print(f"  the info screen drawn        {statistics.median(info):8.1f} ms")
    print("  files: " + ", ".join(f"{n} {s / 1024:.0f} kB" for n, s in sizes.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
