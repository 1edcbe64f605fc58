"""One turn on the stage page in headless Chromium, through its DevTools protocol.

    palette_browser.py DEVTOOLS_PORT SCREENSHOT_DIR PANEL_WINDOW usual|safe

Starts a turn at the control panel (keys into PANEL_WINDOW) and, at each
phase, checks the page's word for it, the background of the colour set, and
that the read-out and the word stand out from it by at least 4.5:1. Resets
the turn at the end. Prints an "ok - ..." or "not ok - ..." line per check;
exits 1 when one failed.
"""
import os
import subprocess
import sys
import time

from devtools import Page

port, shots, panel, colours = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
failed = 0

# phase: (its word, the background as the computed style gives it)
EXPECTED = {
    "usual": {"running": ("", "rgb(16, 21, 28)"), "warning": ("即将结束", "rgb(245, 166, 35)"),
              "overtime": ("超时", "rgb(168, 22, 27)")},
    "safe": {"running": ("", "rgb(16, 21, 28)"), "warning": ("即将结束", "rgb(230, 159, 0)"),
             "overtime": ("超时", "rgb(142, 26, 110)")},
}[colours]


def check(what, ok, detail=""):
    global failed
    print(("ok - " if ok else "not ok - ") + f"{what} ({colours}) {detail}".rstrip())
    failed += 0 if ok else 1


page = Page.open(port)
if page is None:
    check("Chromium opens the stage page", False)
    sys.exit(1)
evaluate, wait_for = page.evaluate, page.wait_for


def key(name):
    subprocess.run(["xdotool", "windowfocus", "--sync", panel], check=False)
    subprocess.run(["xdotool", "key", name], check=False)


# The contrast ratio of an element's text on the page's ground, as the web's rules define it.
CONTRAST = """((id) => {
  const rgb = (c) => c.match(/[0-9.]+/g).slice(0, 3).map(Number);
  const lum = (c) => { const [r, g, b] = rgb(c).map((v) => { v /= 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; }); return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
  const a = lum(getComputedStyle(document.getElementById(id)).color);
  const b = lum(getComputedStyle(document.body).backgroundColor);
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05); })"""
phase = "document.body.dataset.phase"
label = "document.getElementById('label').textContent"
background = "getComputedStyle(document.body).backgroundColor"

check("the page follows the program", wait_for("document.getElementById('readout').textContent !== '--:--'", 10))
check("the page takes the colour set", evaluate("document.body.classList.contains('safe')") == (colours == "safe"))
key("s")
for name in ("running", "warning", "overtime"):
    word, ground = EXPECTED[name]
    reached = wait_for(f"{phase} === '{name}'", 8)
    check(f"the turn reaches {name}", reached)
    time.sleep(0.5)  # the colour's short transition
    check(f"{name} says {word or 'no word'}", evaluate(label) == word, repr(evaluate(label)))
    check(f"{name} has its colour", evaluate(background) == ground, evaluate(background))
    for element in ("readout", "label"):
        ratio = evaluate(f"{CONTRAST}('{element}')")
        check(f"the {element} reads at 4.5:1 or more in {name}", ratio and ratio >= 4.5, f"{ratio:.2f}" if ratio else "")
    page.screenshot(os.path.join(shots, f"stage-{colours}-{name}.png"))
key("s")
key("alt+w")
print(f"{failed} failed")
sys.exit(1 if failed else 0)
