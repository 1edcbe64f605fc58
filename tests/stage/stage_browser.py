"""Drives headless Chromium through its DevTools protocol on the stage page.

    stage_browser.py DEVTOOLS_PORT SCREENSHOT PRESS_COMMAND

Waits for the page to show the turn, runs PRESS_COMMAND (which starts the
turn in the program), then checks that the read-out changes live and that the
background turns red at time-up, and saves a screenshot. Prints one
"ok - ..." or "not ok - ..." line per check; exits 1 when one failed.
"""
import base64
import json
import subprocess
import sys
import time
import urllib.request

import websocket

port, shot, press = sys.argv[1], sys.argv[2], sys.argv[3]
failed = 0


def check(what, ok):
    global failed
    print(("ok - " if ok else "not ok - ") + what + " (browser)")
    failed += 0 if ok else 1


page = None
for _ in range(100):
    try:
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(t for t in targets if t["type"] == "page")
        break
    except Exception:
        time.sleep(0.1)
if page is None:
    check("Chromium opens the stage page", False)
    sys.exit(1)
ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=10)
calls = 0


def call(method, **params):
    global calls
    calls += 1
    ws.send(json.dumps({"id": calls, "method": method, "params": params}))
    while True:
        answer = json.loads(ws.recv())
        if answer.get("id") == calls:
            return answer.get("result", {})


def evaluate(expression):
    return call("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")


def wait_for(expression, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = evaluate(expression)
        if value:
            return value
        time.sleep(0.1)
    return None


readout = "document.getElementById('readout').textContent"
first = wait_for(f"{readout} !== '--:--:--' && {readout}", 10)
check("the page shows the read-out", first is not None)
subprocess.run(press, shell=True, check=False)
check("the read-out changes as the turn runs", wait_for(f"{readout} !== '{first}'", 5) is not None)
alert = wait_for("document.body.dataset.phase === 'timeup'", 10)
colour = evaluate("getComputedStyle(document.body).backgroundColor")
time.sleep(0.5)  # the colour's short transition
colour = evaluate("getComputedStyle(document.body).backgroundColor")
check("the background turns red at time-up", alert is not None and colour == "rgb(168, 22, 27)")
image = call("Page.captureScreenshot", format="png")
with open(shot, "wb") as f:
    f.write(base64.b64decode(image["data"]))
sys.exit(1 if failed else 0)
