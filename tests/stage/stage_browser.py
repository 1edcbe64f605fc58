"""Drives headless Chromium through its DevTools protocol on the stage page.

    stage_browser.py DEVTOOLS_PORT SCREENSHOT_DIR PANEL_WINDOW PROGRAM_PID

Follows a short turn with overtime that it drives at the control panel (keys
into PANEL_WINDOW): the read-out changes live, pausing shows 已暂停, the
warning turns the page amber with dark text, time-up red with the overtime as
"+0:0x"; at a phone's and a wide screen's sizes the read-out fills the view;
with the program stopped (SIGSTOP) the page says 连接中断 within 3 s, and
recovers. Saves screenshots. Prints one "ok - ..." or "not ok - ..." line per
check; exits 1 when one failed.
"""
import base64
import json
import os
import signal
import subprocess
import sys
import time
import urllib.request

import websocket

port, shots, panel, program = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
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


def key(name):
    subprocess.run(["xdotool", "windowfocus", "--sync", panel], check=False)
    subprocess.run(["xdotool", "key", name], check=False)


def shoot(name):
    image = call("Page.captureScreenshot", format="png")
    with open(os.path.join(shots, name), "wb") as f:
        f.write(base64.b64decode(image["data"]))


readout = "document.getElementById('readout').textContent"
label = "document.getElementById('label').textContent"
background = "getComputedStyle(document.body).backgroundColor"
first = wait_for(f"{readout} !== '--:--' && {readout}", 10)
check("the page shows the read-out", first is not None)
key("s")
check("the read-out changes as the turn runs", wait_for(f"{readout} !== '{first}'", 5) is not None)
shoot("stage-running.png")

key("p")
check("a paused turn says so and dims the read-out",
      wait_for(f"{label} === '已暂停' && getComputedStyle(document.getElementById('readout')).opacity < 0.6", 3))
shoot("stage-paused.png")
key("c")

check("the warning turns the page amber with dark text",
      wait_for(f"document.body.dataset.phase === 'warning' && {label} === '即将结束'", 6) is not None)
time.sleep(0.5)  # the colour's short transition
check("the warning's colours", evaluate(background) == "rgb(245, 166, 35)" and
      evaluate("getComputedStyle(document.body).color") == "rgb(26, 18, 0)")
shoot("stage-warning.png")

overtime = wait_for(f"document.body.dataset.phase === 'overtime' && {readout}.startsWith('+0:0') && {readout}", 8)
check("overtime shows as +0:0x", overtime is not None)
time.sleep(0.5)
check("the background turns red at time-up", evaluate(background) == "rgb(168, 22, 27)")
shoot("stage-view.png")

box = "(() => { const r = document.getElementById('readout').getBoundingClientRect(); return [r.width, r.height]; })()"
for width, height, mobile, name in [(390, 844, True, "phone"), (844, 390, True, "phone-landscape"),
                                    (1920, 1080, False, "wide")]:
    call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=mobile)
    time.sleep(0.6)
    w, h = evaluate(box)
    print(f"# {name} {width}x{height}: the read-out is {w:.0f}x{h:.0f}")
    check(f"the read-out fills a {name} screen", h >= 0.2 * min(width, height) and
          (width > height or w >= 0.8 * width))
    if name in ("phone", "wide"):
        shoot(f"stage-{name}.png")

# A 自由辩论 of the shipped 华语辩论赛: both sides on the page, a switch
# followed at its push.
call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
key("alt+s")  # stops the turn
key("alt+w")  # and resets it
timer = subprocess.run(["xdotool", "search", "--name", "^计时器$"], capture_output=True, text=True).stdout.split()[0]


def timer_key(name):
    subprocess.run(["xdotool", "windowfocus", "--sync", timer], check=False)
    subprocess.run(["xdotool", "key", name], check=False)


timer_key("g")
time.sleep(1)
contest = subprocess.run(["xdotool", "search", "--name", "^赛程$"], capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", contest], check=False)
subprocess.run(["xdotool", "key", "Down"], check=False)  # the first format: 华语辩论赛
for _ in range(8):  # to its 自由辩论
    subprocess.run(["xdotool", "key", "--delay", "80", "alt+n"], check=False)
sides = "document.querySelectorAll('#sides .side.current .name')[0]?.textContent"
check("the page shows both sides of a 自由辩论", wait_for(f"!document.getElementById('sides').hidden && {sides}", 5)
      == "正方")
key("s")
time.sleep(1.5)
timer_key("v")
check("a switch shows on the page at its push", wait_for(f"{sides} === '反方'", 1.0) is not None)
time.sleep(1.2)
shoot("stage-free-debate.png")

# The chair's remote on a phone: the token from the address's fragment, kept
# in the browser and gone from the address; each button; a wrong token refused.
call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=1, mobile=True)
port = evaluate("location.port")
phase = "document.body.dataset.phase"
message = "document.getElementById('message').textContent"


def open_remote(fragment):
    call("Page.navigate", url=f"http://127.0.0.1:{port}/remote{fragment}")
    return wait_for(f"document.getElementById('buttons') && {phase}", 5)


def press(command):
    evaluate(f"document.querySelector('[data-command={command}]').click()")


open_remote("#token=chair-token")
check("the remote keeps the token and takes it out of the address",
      evaluate("localStorage.getItem('jsq-remote-token') === 'chair-token' && location.hash === ''"))
shoot("remote-phone.png")
for command, wanted in [("switch", "running"), ("pause", "paused"), ("pause", "running"), ("stop", "idle")]:
    press(command)
    check(f"the remote's {command} button reaches the program",
          wait_for(f"{message} === '已执行' && {phase} === '{wanted}'", 3) is not None)
    evaluate("document.getElementById('message').textContent = ''")
for command in ("reset", "next", "previous", "start"):
    press(command)
    check(f"the remote's {command} button reaches the program", wait_for(f"{message} === '已执行'", 3) is not None)
    evaluate("document.getElementById('message').textContent = ''")
press("stop")
wait_for(f"{message} === '已执行'", 3)
press("stop")
check("a command not available now is refused as such", wait_for(f"{message} === '现在不能执行这个命令'", 3) is not None)
open_remote("#token=wrong")
before = evaluate(phase)
press("start")
check("a wrong token is refused and asked for again",
      wait_for(f"{message} === '令牌不对，请重新输入' && !document.getElementById('login').hidden", 3) is not None)
time.sleep(0.5)
check("and the turn is left as it was", evaluate(phase) == before)
call("Page.navigate", url=f"http://127.0.0.1:{port}/")
wait_for("document.getElementById('readout')", 5)

os.kill(program, signal.SIGSTOP)
lost = wait_for("document.body.classList.contains('stale') && " + label + " === '连接中断'", 3.5)
check("a page whose program stops says 连接中断 within 3 s", lost is not None)
os.kill(program, signal.SIGCONT)
check("and recovers when it goes on", wait_for("!document.body.classList.contains('stale')", 5) is not None)
sys.exit(1 if failed else 0)
