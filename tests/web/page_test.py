#!/usr/bin/env python3
"""The web page in Debian's headless Chromium, served on loopback: the title
menu appears as orv-sim draws it, Return starts play, sound is running after
that first key, holding Right moves the player as it does in orv-sim, the
canvas grows by whole numbers with the window, the settings the game writes
are kept in the browser's storage across a reload, and ESC ends the game
cleanly.

Exit code 77 (skipped) when the page has not been built or Chromium is missing."""
import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

SKIP = 77
FRAME_W, FRAME_H = 640, 480
# Passes of orv-sim's run: Return on the menu, then Right held from RIGHT_AT on.
RETURN_AT, STANDING_AT, RIGHT_AT, RIGHT_UNTIL = 5, 55, 60, 400
# Two frames are the same picture when few pixels differ much: the title menu's
# sparks are random and the level's clock may be a second apart.
PIXEL_LIMIT, SAME_PICTURE = 48, 0.015
KEYS = {"Return": ("Enter", "Enter", 13), "Right": ("ArrowRight", "ArrowRight", 39), "Alt": ("Alt", "AltLeft", 18),
        "Escape": ("Escape", "Escape", 27)}

# Decoding and comparing pictures is left to the browser, in a page of its own.
COMPARE_JS = r"""
async function orvPixels(url) {
  const img = new Image();
  img.src = url;
  await img.decode();
  const c = new OffscreenCanvas(img.width, img.height);
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  return g.getImageData(0, 0, img.width, img.height).data;
}
// The share of pixels whose colour differs by more than the limit in a channel.
function orvMismatch(a, b, limit) {
  if (a.length !== b.length) return 1;
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.abs(a[i] - b[i]) > limit || Math.abs(a[i + 1] - b[i + 1]) > limit || Math.abs(a[i + 2] - b[i + 2]) > limit) n++;
  return n / (a.length / 4);
}
"""


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def sim_frames(sim, data, out):
    """orv-sim's frames of the same session: the menu, standing, then running right."""
    os.makedirs(out)
    script = os.path.join(out, "input.txt")
    with open(script, "w") as f:
        f.write(f"{RETURN_AT} key down 13\n{RETURN_AT + 3} key up 13\n{RIGHT_AT} key down 39\n")
    at = ",".join(str(p) for p in [1, STANDING_AT] + list(range(RIGHT_AT, RIGHT_UNTIL)))
    work = os.path.join(out, "data")
    shutil.copytree(data, work)
    subprocess.run([sim, "--data", work, "--passes", str(RIGHT_UNTIL), "--input", script, "--frames", out,
                    "--frame-at", at], check=True, stdout=subprocess.DEVNULL)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(root):
    handler = functools.partial(QuietHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class PageTest:
    def __init__(self, browser, base):
        self.b = browser
        self.base = base
        self.game = browser.session
        target = browser.call("Target.createTarget", url=base + "/sim/", session=False)["targetId"]
        self.compare = browser.call("Target.attachToTarget", targetId=target, flatten=True, session=False)["sessionId"]
        self.wait_for(lambda: self.on(self.compare, "document.readyState") == "complete", 20, "the comparison page")
        self.on(self.compare, COMPARE_JS)
        # The game's tab in front: a tab behind gets no resize events and slow timers.
        browser.call("Page.bringToFront")

    def on(self, session, expression, await_promise=False):
        self.b.session = session
        try:
            result = self.b.call("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=await_promise, timeout=60)
        finally:
            self.b.session = self.game
        if "exceptionDetails" in result:
            fail(f"script error: {result['exceptionDetails']}")
        return result.get("result", {}).get("value")

    def wait_for(self, check, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = check()
            if value:
                return value
            time.sleep(0.25)
        fail(f"waited {seconds} s for {what}")

    @staticmethod
    def after_reload(check):
        # While the page is navigating, the browser refuses to evaluate in it: not there yet.
        try:
            return check()
        except RuntimeError as error:
            if "navigated or closed" in str(error) or "context" in str(error).lower():
                return False
            raise

    def started(self):
        return self.on(self.game, "typeof statusLine !== 'undefined' && document.readyState === 'complete' && "
                                  "statusLine.style.display === 'none'")

    def canvas_shot(self):
        """The canvas as the player sees it, as a PNG data URL."""
        r = self.on(self.game, "(() => { const r = canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
        shot = self.b.call("Page.captureScreenshot", format="png",
                           clip={"x": r[0], "y": r[1], "width": r[2], "height": r[3], "scale": FRAME_W / r[2]})
        return "data:image/png;base64," + shot["data"]

    def wait_for_menu(self):
        self.wait_for(lambda: self.mismatches(self.canvas_shot(), [1])[0] < SAME_PICTURE, 60,
                      "the title menu to look as orv-sim's")

    def mismatches(self, shot, frames):
        """The mismatch of the shot against each of orv-sim's frames (by pass)."""
        names = ",".join(f"'frame-{p}.png'" for p in frames)
        return self.on(self.compare, f"""(async () => {{
            const shot = await orvPixels('{shot}');
            const out = [];
            for (const name of [{names}]) out.push(orvMismatch(shot, await orvPixels(name), {PIXEL_LIMIT}));
            return out;
        }})()""", await_promise=True)

    def key(self, kind, name, modifiers=0):
        key, code, vk = KEYS[name]
        self.b.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=vk,
                    nativeVirtualKeyCode=vk, modifiers=modifiers)

    def press(self, name, modifiers=0):
        self.key("keyDown", name, modifiers)
        time.sleep(0.15)
        self.key("keyUp", name, modifiers)

    def run(self):
        b = self.b
        b.call("Page.navigate", url=self.base + "/orv.html")
        self.wait_for(self.started, 60, "the page to start the game")
        # The title menu, as orv-sim draws it.
        self.wait_for_menu()
        print("ok: the title menu looks as orv-sim draws it")

        self.press("Return")
        self.wait_for(lambda: self.mismatches(self.canvas_shot(), [STANDING_AT])[0] < SAME_PICTURE, 20,
                      "play to start with the player standing, as in orv-sim")
        print("ok: Return starts play")
        state = self.on(self.game, "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        if state != "running":
            fail(f"the sound is {state} after the first key")
        print("ok: the sound runs after the first key")

        self.key("keyDown", "Right")
        time.sleep(0.8)
        moved = self.canvas_shot()
        self.key("keyUp", "Right")
        running = list(range(RIGHT_AT, RIGHT_UNTIL))
        scores = self.mismatches(moved, [STANDING_AT] + running)
        best = min(range(len(running)), key=lambda i: scores[1 + i])
        if scores[1 + best] >= SAME_PICTURE or running[best] < RIGHT_AT + 10:
            fail(f"holding Right: the picture is closest to orv-sim's pass {running[best]} "
                 f"({scores[1 + best]:.4f} of the pixels differ; {scores[0]:.4f} from standing)")
        print(f"ok: Right moves the player as in orv-sim (its pass {running[best]}, "
              f"{running[best] - RIGHT_AT} passes after the key)")

        # The canvas grows by whole numbers with the window, with hard pixel edges.
        for width, height, scale in [(1400, 1100, 2), (2000, 1500, 3), (900, 700, 1)]:
            b.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
            got = self.wait_for(lambda: (lambda r: r if r[0] == FRAME_W * scale else None)(self.on(
                self.game, "[canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height, "
                           "getComputedStyle(canvas).imageRendering]")), 5, f"the canvas at {scale}x in {width}x{height}")
            if got[1] != FRAME_H * scale or got[2] not in ("pixelated", "crisp-edges"):
                fail(f"the canvas in {width}x{height} is {got}")
        b.call("Emulation.clearDeviceMetricsOverride")
        print("ok: the canvas grows by whole numbers, with crisp pixels")

        # Alt+Enter switches to full screen as on Linux; the choice is written
        # to the settings file, which the browser's storage keeps across a reload.
        conf = "FS.analyzePath(configDir + '/orv/orv.conf').exists ? FS.readFile(configDir + '/orv/orv.conf', {encoding: 'utf8'}) : ''"
        # (The browser grants full screen inside a key's handler: the game asks
        # while the keys are down, the page enters it as they are let go.)
        self.key("rawKeyDown", "Alt", modifiers=1)
        self.press("Return", modifiers=1)
        self.key("keyUp", "Alt")
        self.wait_for(lambda: "fullscreen = true" in self.on(self.game, conf), 10, "the choice of full screen to be saved")
        shown = self.wait_for(lambda: self.on(self.game, "document.fullscreenElement ? document.fullscreenElement.id : ''"),
                              10, "the canvas to take the whole screen")
        if shown != "canvas":
            fail(f"full screen shows {shown}, not the canvas")
        time.sleep(3)  # the page stores its files every two seconds
        self.on(self.game, "window.orvBeforeReload = true")
        b.call("Page.reload")
        self.wait_for(lambda: self.after_reload(lambda: self.on(self.game, "!window.orvBeforeReload") and self.started()),
                      60, "the page to start again")
        if "fullscreen = true" not in self.on(self.game, conf):
            fail("the settings file was not kept across a reload:\n" + self.on(self.game, conf))
        print("ok: the settings are kept in the browser's storage")

        # ESC ends the game as on Linux, and the page says so (no error on the way out).
        self.wait_for_menu()
        self.press("Escape")
        said = self.wait_for(lambda: (lambda t: t if "Orv " in t and "Loading" not in t else None)(
            self.on(self.game, "statusLine.style.display === 'none' ? '' : statusLine.textContent")), 15,
            "the page to say the game has ended")
        if "has ended" not in said:
            fail("ending the game: " + said)
        print("ok: ESC ends the game cleanly")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--page", required=True, help="the folder with orv.html (build/web)")
    ap.add_argument("--sim", required=True, help="orv-sim")
    ap.add_argument("--data", required=True, help="the data folder the page was built with")
    a = ap.parse_args()
    if not os.path.exists(os.path.join(a.page, "orv.html")):
        print(f"skipped: no page in {a.page} (tools/web/build.sh builds it)")
        return SKIP
    if not shutil.which("chromium"):
        print("skipped: no chromium")
        return SKIP
    root = tempfile.mkdtemp(prefix="orv-web-test-")
    browser = None
    try:
        for name in ("orv.html", "orv.js", "orv.wasm", "orv.data"):
            os.symlink(os.path.abspath(os.path.join(a.page, name)), os.path.join(root, name))
        sim_frames(a.sim, a.data, os.path.join(root, "sim"))
        server = serve(root)
        base = f"http://127.0.0.1:{server.server_address[1]}"
        browser = Browser(1280, 1024)
        PageTest(browser, base).run()
        server.shutdown()
    finally:
        if browser:
            browser.close()
        shutil.rmtree(root, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
