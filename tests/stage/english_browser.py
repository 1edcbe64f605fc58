"""The stage page, the chair's remote and the overview in English, in headless Chromium.

    english_browser.py PROGRAM_DIR SCREENSHOT_DIR

Runs the program (offscreen) under LANG=en_US.UTF-8 with its stage view,
as the director of a tournament whose one hall is itself, and a contest
taken up at its start: two short segments of the test's own, then British
Parliamentary. Through the API it runs the turn through each phase (idle,
running, warning, overtime, overtime's end, time-up, paused, protected
time); at each the stage page says <html lang="en"> and its visible text
holds no Chinese. So do the remote on a phone and /overview. "?lang=zh"
gives a viewer the page in Chinese. Saves stage-english.png,
remote-english.png and overview-english.png.
"""
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

from devtools import Page
from socket_checks import check, finish, free_port

TOKEN = "chair-token"
# Chinese characters and the full-width punctuation that goes with them.
CHINESE = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")
HERE = os.path.dirname(os.path.abspath(__file__))

# Two short segments of the test's own, their names in both languages and
# their prompts as an English user would write them, before the shipped
# British Parliamentary's speeches (the first and last minute protected).
with open(os.path.join(HERE, "..", "..", "src", "contest", "formats", "british-parliamentary.json"),
          encoding="utf-8") as f:
    FORMAT = json.load(f)
FORMAT["segments"][:0] = [
    {"name": {"zh": "短发言", "en": "Short speech"}, "standard": 5, "overtime": True, "overtimeLimit": 2,
     "cues": [{"before": 3, "text": "Three seconds", "colour": "amber"}],
     "timeUpText": "Time's up", "overtimeEndText": "Longest overtime reached"},
    {"name": {"zh": "短结语", "en": "Short close"}, "standard": 2, "timeUpText": "Time's up"},
]
# The contest as the program keeps it between runs: its first segment, not begun.
RUN = {"version": 1, "file": "british-parliamentary.json", "format": FORMAT, "segment": 0,
       "turn": {"phase": "idle", "elapsed": 0, "overtime": 0, "reached": 0, "warned": False, "prompt": "",
                "promptVisible": False, "overtimeVisible": False},
       "sides": {"current": 0, "speaking": -1, "used": [0, 0], "speeches": [0, 0], "reached": [0, 0], "speech": 0}}


def main():
    program_dir, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp()
    shutil.copytree(program_dir, os.path.join(work, "program"))
    folder = os.path.join(work, "program")
    stage = free_port()
    with open(os.path.join(folder, "vantorel.ini"), "wb") as f:
        f.write(("[remote]\r\ntoken=sha256:" + hashlib.sha256(TOKEN.encode()).hexdigest() +
                 f"\r\nhall=Hall A\r\nhalls=127.0.0.1:{stage}\r\n").encode())
    with open(os.path.join(folder, "赛程进度.json"), "w", encoding="utf-8") as f:
        json.dump(RUN, f, ensure_ascii=False)
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANGUAGE")}
    env.update(LANG="en_US.UTF-8", QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    program = subprocess.Popen([os.path.join(folder, "jsq"), "--stage-port", str(stage), "--overview"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    base = f"http://127.0.0.1:{stage}"
    devtools = free_port()
    profile = os.path.join(work, "profile")
    browser = subprocess.Popen(["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                "--no-first-run", "--window-size=1280,720", f"--user-data-dir={profile}",
                                f"--remote-debugging-port={devtools}", "about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        run(Page.open(devtools, 30), base, shots)
    finally:
        browser.kill()
        browser.wait()
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        shutil.rmtree(work, ignore_errors=True)
    finish()


def command(base, name):
    request = urllib.request.Request(f"{base}/api/{name}", method="POST", data=b"",
                                     headers={"Authorization": f"Bearer {TOKEN}"})
    try:
        return urllib.request.urlopen(request, timeout=5).status
    except OSError as e:
        return getattr(e, "code", 0)


def next_segment(base):
    """Stops the turn if it still runs, then goes to the next segment."""
    state = json.load(urllib.request.urlopen(f"{base}/api/state", timeout=5))
    stopped = "stop" not in state["commands"] or command(base, "stop") == 200
    return stopped and command(base, "next") == 200


def run(page, base, shots):
    if page is None:
        check("Chromium opens a page", False)
        return
    call, evaluate, wait_for = page.call, page.evaluate, page.wait_for

    def open_page(path, ready):
        for _ in range(100):  # until the program serves it
            call("Page.navigate", url=base + path)
            if wait_for(ready, 0.5):
                return True
        return False

    def english(what):
        """The page says it is English, and nothing it shows is Chinese."""
        text = evaluate("document.title + '\\n' + document.body.innerText")
        found = sorted(set(CHINESE.findall(text or "")))
        check(f"{what}: <html lang=\"en\">, no Chinese in its visible text",
              evaluate("document.documentElement.lang") == "en" and text and not found,
              f"lang={evaluate('document.documentElement.lang')} found {''.join(found)} in {text!r}")

    label = "document.getElementById('label').textContent"
    phase = "document.body.dataset.phase"
    check("the stage page opens", open_page("/", "document.getElementById('readout').textContent === '0:05'"))
    check("the stage page's title is English", evaluate("document.title") == "Lantuo Timer")
    check("the segment's name comes in English", evaluate("document.getElementById('segment').textContent")
          == "Short speech")
    english("the stage page at rest")

    check("a turn starts", command(base, "start") == 200)
    for wanted, word in [("running", ""), ("warning", "Ending soon"), ("overtime", "Overtime"),
                         ("overtimeEnd", "Overtime over")]:
        reached = wait_for(f"{phase} === '{wanted}' && {label} === '{word}'", 9)
        check(f"the stage page in {wanted} says {word!r}", reached is not None, evaluate(label))
        english(f"the stage page in {wanted}")
    check("the next segment starts", next_segment(base) and command(base, "start") == 200)
    check("its time-up says 'Time'", wait_for(f"{phase} === 'timeup' && {label} === 'Time'", 6) is not None)
    english("the stage page at time-up")

    # British Parliamentary's Prime Minister: the first minute protected.
    check("British Parliamentary's first speech starts", next_segment(base) and command(base, "start") == 200)
    protected = wait_for("document.getElementById('poiState').textContent === '■ Protected' && "
                         "document.getElementById('segment').textContent === 'Prime Minister' && "
                         "document.getElementById('nextName').textContent === 'Leader of the Opposition'", 5)
    check("its protected time says so in English, with the speech and the next one", protected is not None,
          evaluate("document.body.innerText"))
    english("the stage page in protected time")
    time.sleep(0.5)  # the colour's short transition
    page.screenshot(os.path.join(shots, "stage-english.png"))
    # Its lines (name, read-out, protected time, progress, next) all above
    # the footer, the read-out smaller for them on a low window.
    lines = "[...document.querySelector('main').children].filter((e) => !e.hidden)"
    # None squeezed below its own height (the read-out's digits stand above
    # its line by design: its box must keep its font's height).
    whole = ("(e) => (e.id === 'readout' ? e.clientHeight >= parseFloat(getComputedStyle(e).fontSize) - 1"
             " : e.scrollHeight <= e.clientHeight + 1) && e.getBoundingClientRect().top >= 0 &&"
             " e.getBoundingClientRect().bottom <= document.querySelector('footer').getBoundingClientRect().top")
    check("every line of the page shows whole above its footer", evaluate(f"{lines}.every({whole})"),
          evaluate(f"JSON.stringify({lines}.map((e) => [e.id, e.scrollHeight, e.clientHeight]))"))
    check("a pause", command(base, "pause") == 200 and
          wait_for(f"{phase} === 'paused' && {label} === 'Paused'", 3) is not None)
    english("the stage page paused")

    check("a viewer may ask for the other language",
          open_page("/?lang=zh", "document.getElementById('readout').textContent !== '--:--'") and
          evaluate("document.documentElement.lang") == "zh-CN" and wait_for(f"{label} === '已暂停'", 3) is not None)

    # The chair's remote on a phone.
    call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=1, mobile=True)
    remote = open_page(f"/remote#token={TOKEN}", "document.body.dataset.phase === 'paused'")
    check("the remote opens with the token", remote)
    pause = "document.querySelector('[data-command=pause]')"
    check("the remote's pause button offers to resume", evaluate(f"{pause}.textContent") == "Resume")
    english("the remote, paused")
    evaluate(f"{pause}.click()")
    check("its button reaches the program and says so",
          wait_for("document.getElementById('message').textContent === 'Done' && "
                   f"document.body.dataset.phase === 'running' && {pause}.textContent === 'Pause'", 3) is not None)
    english("the remote, running")
    page.screenshot(os.path.join(shots, "remote-english.png"))

    # The director's overview, its one hall this program.
    call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    tile = open_page("/overview", "document.querySelector('.tile:not(.silent) .segment')?.textContent")
    check("the overview shows the hall with its segment in English", tile and
          evaluate("document.querySelector('.tile .segment').textContent") ==
          "British Parliamentary · Segment 3/10 · Prime Minister", evaluate("document.body.innerText"))
    english("the overview")
    page.screenshot(os.path.join(shots, "overview-english.png"))
    page.ws.close()


if __name__ == "__main__":
    main()
