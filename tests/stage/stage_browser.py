"""Drives headless Chromium through its DevTools protocol on the stage page.

    stage_browser.py DEVTOOLS_PORT SCREENSHOT_DIR PANEL_WINDOW PROGRAM_PID

Follows a short turn with overtime that it drives at the control panel (keys
into PANEL_WINDOW): the read-out changes live, pausing shows 已暂停, the
warning turns the page amber with dark text, time-up red with the overtime as
"+0:0x"; at a phone's and a wide screen's sizes the read-out fills the view;
with the program stopped (SIGSTOP) the page says 连接中断 within 3 s, and
recovers. In 自由辩论 both clocks fit a phone upright and on its side, and the
remote shows both sides and which buttons can act now. A format with a very
long side name and right-to-left overrides in its names (the test's own):
everything stays within the screen and in order; the 4:00 segment after its
自由辩论 fills the width without a resize, with no warning mark. Saves
screenshots. Prints one "ok - ..." or "not ok - ..." line per
check; exits 1 when one failed.
"""
import json
import os
import signal
import subprocess
import sys
import time
import urllib.request

from devtools import Page

port, shots, panel, program = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
failed = 0


def check(what, ok):
    global failed
    print(("ok - " if ok else "not ok - ") + what + " (browser)")
    failed += 0 if ok else 1


page = Page.open(port)
if page is None:
    check("Chromium opens the stage page", False)
    sys.exit(1)
call, evaluate, wait_for = page.call, page.evaluate, page.wait_for


def key(name):
    subprocess.run(["xdotool", "windowfocus", "--sync", panel], check=False)
    subprocess.run(["xdotool", "key", name], check=False)


def shoot(name):
    page.screenshot(os.path.join(shots, name))


readout = "document.getElementById('readout').textContent"
label = "document.getElementById('label').textContent"
background = "getComputedStyle(document.body).backgroundColor"
first = wait_for(f"{readout} !== '--:--' && {readout}", 10)
check("the page shows the read-out", first is not None)
key("s")
check("the read-out changes as the turn runs", wait_for(f"{readout} !== '{first}'", 5) is not None)
shoot("stage-running.png")
check("the warning's mark stands where the warning starts",
      evaluate("!document.getElementById('mark').hidden && document.getElementById('mark').style.left") == "40%")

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
# The box of the text itself of each element shown that `selector` finds.
TEXT_BOXES = """[...document.querySelectorAll(%s)].filter((e) => e.offsetParent).map((e) => {
  const range = document.createRange(); range.selectNodeContents(e);
  const r = range.getBoundingClientRect(); return [r.left, r.right, r.top, r.bottom]; })"""
# The left edge of the first `ch` in the text of the element `selector` finds.
CHAR_X = """(() => { const e = document.querySelector(%s); const node = e.firstChild;
  const i = node.textContent.indexOf(%s); if (i < 0) return null;
  const range = document.createRange(); range.setStart(node, i); range.setEnd(node, i + 1);
  return range.getBoundingClientRect().left; })()"""


def text_boxes(selector):
    return evaluate(TEXT_BOXES % json.dumps(selector)) or []


def char_x(selector, ch):
    return evaluate(CHAR_X % (json.dumps(selector), json.dumps(ch)))


def in_order(selector, *chars):
    xs = [char_x(selector, c) for c in chars]
    return None not in xs and xs == sorted(xs) and len(set(xs)) == len(xs)


def on_screen(selector, width):
    boxes = text_boxes(selector)
    return bool(boxes) and all(left >= -0.5 and right <= width + 0.5 for left, right, _, _ in boxes)


def clipped_within_screen(selector, width):
    # Long texts end in an ellipsis: their element stays within the screen.
    boxes = evaluate("[...document.querySelectorAll(%s)].filter((e) => e.offsetParent).map((e) => {"
                     " const r = e.getBoundingClientRect(); return [r.left, r.right]; })" % json.dumps(selector))
    return bool(boxes) and all(left >= -0.5 and right <= width + 0.5 for left, right in boxes)


def sizes_of_free_debate(name):
    """Both clocks within each screen's width and large: stacked upright, side by side on its side."""
    for width, height, layout in [(390, 844, "upright"), (844, 390, "on its side"), (1280, 720, "wide")]:
        call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
             mobile=width < 1000)
        time.sleep(0.6)
        clocks = text_boxes("#sides .left")
        print(f"# {name} {width}x{height}: the clocks' text " +
              ", ".join(f"{r - l:.0f}x{b - t:.0f} at {l:.0f},{t:.0f}" for l, r, t, b in clocks))
        fits = len(clocks) == 2 and on_screen("#sides .left", width) and \
            clipped_within_screen("#sides .name, #segment, #next", width)
        stacked = len(clocks) == 2 and clocks[0][3] <= clocks[1][2]
        # Side by side, a clear gap: "3:593:59" reads as one number.
        apart = stacked or (len(clocks) == 2 and clocks[1][0] - clocks[0][1] >= 0.05 * width)
        large = len(clocks) == 2 and all(b - t >= 0.12 * height for _, _, t, b in clocks) and \
            (layout != "upright" or all(r - l >= 0.5 * width for l, r, _, _ in clocks))
        check(f"{name}: both clocks within a screen {layout} ({width}x{height}), large, "
              f"{'stacked' if layout == 'upright' else 'side by side, apart'}",
              fits and large and apart and stacked == (layout == "upright"))
        if layout == "upright":
            shoot(f"stage-{name}-phone.png")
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

# The operator's message: a band above the read-out, as text (its markup
# shown, not obeyed), never over the time, at a phone's size and a wide one's.
def api(path, body):
    request = urllib.request.Request(f"http://127.0.0.1:{evaluate('location.port')}{path}", method="POST",
                                     data=json.dumps(body).encode(),
                                     headers={"Authorization": "Bearer chair-token",
                                              "Content-Type": "application/json"})
    try:
        return urllib.request.urlopen(request, timeout=5).status
    except OSError as e:
        return getattr(e, "code", 0)


long_text = "<b>请结束发言</b> " + "还有一分钟，" * 30
check("a message goes through the API", api("/api/message", {"text": long_text[:200], "flash": True}) == 200)
banner = "document.getElementById('banner')"
check("the page shows the message as its text",
      wait_for(f"!{banner}.hidden && {banner}.textContent === {json.dumps(long_text[:200])}", 3) is not None)
check("markup in a message is shown, not obeyed", evaluate(f"{banner}.querySelector('b') === null"))
clear_of_time = f"""(() => {{ const b = {banner}.getBoundingClientRect();
    const r = document.getElementById('readout').getBoundingClientRect();
    return b.bottom <= r.top && r.bottom <= innerHeight && r.right <= innerWidth && r.left >= 0 && r.height > 0; }})()"""
for width, height, mobile, name in [(390, 844, True, "phone"), (1280, 720, False, "wide")]:
    call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=mobile)
    time.sleep(0.6)
    check(f"on a {name} screen the message stands above the read-out, which stays whole", evaluate(clear_of_time))
    check(f"on a {name} screen the whole message shows", evaluate(f"{banner}.scrollHeight <= {banner}.clientHeight + 1"))
    shoot(f"stage-message-{name}.png")
check("a message with a control character is refused",
      api("/api/message", {"text": "a\u0007b"}) == 409 and evaluate(f"{banner}.textContent.startsWith('<b>')"))
check("an empty text clears the message", api("/api/message", {"text": ""}) == 200 and
      wait_for(f"{banner}.hidden", 3) is not None)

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
sizes_of_free_debate("free-debate")

# The chair's remote on a phone: the token from the address's fragment, kept
# in the browser and gone from the address; each button; a wrong token refused.
call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=1, mobile=True)
port = evaluate("location.port")
phase = "document.body.dataset.phase"
message = "document.getElementById('message').textContent"


def open_remote(fragment):
    call("Page.navigate", url=f"http://127.0.0.1:{port}/remote{fragment}")
    return wait_for(f"document.getElementById('buttons') && {phase}", 5)


def button(command):
    return f"document.querySelector('[data-command={command}]')"


def press(command):
    # As a person would: once the button shows it can act.
    wait_for(f"!{button(command)}.disabled", 3)
    evaluate(f"{button(command)}.click()")


disabled = "[...document.querySelectorAll('#buttons button')].filter((b) => b.disabled).map((b) => b.dataset.command)"
open_remote("#token=chair-token")
check("the remote keeps the token and takes it out of the address",
      evaluate("localStorage.getItem('jsq-remote-token') === 'chair-token' && location.hash === ''"))
check("the remote shows both sides of the 自由辩论, the one holding the floor marked, in place of the total",
      wait_for("!document.getElementById('sides').hidden && document.getElementById('readout').hidden && "
               "document.querySelector('#sides .side.current .name').textContent === '反方' && "
               "getComputedStyle(document.querySelector('#sides .side.current .floor')).visibility === 'visible' && "
               "getComputedStyle(document.querySelector('#sides .side:not(.current) .floor')).visibility === 'hidden'",
               3) is not None)
check("and both within the phone's width", on_screen("#sides .left", 390) and clipped_within_screen("#sides .who", 390))
shoot("remote-phone.png")
# Each step, and the buttons that cannot act after it, shown as such.
for command, wanted, cannot, pause_label in [("switch", "running", ["start", "reset"], "暂停"),
                                             ("pause", "paused", ["start", "reset"], "继续"),
                                             ("pause", "running", ["start", "reset"], "暂停"),
                                             ("stop", "idle", ["start", "pause", "stop"], "暂停")]:
    press(command)
    check(f"the remote's {command} button reaches the program",
          wait_for(f"{message} === '已执行' && {phase} === '{wanted}'", 3) is not None)
    check(f"then the remote shows {', '.join(cannot)} unavailable and the pause button says {pause_label}",
          wait_for(f"JSON.stringify({disabled}) === '{json.dumps(cannot, separators=(',', ':'))}' && "
                   f"{button('pause')}.textContent === '{pause_label}'", 3) is not None)
    evaluate("document.getElementById('message').textContent = ''")
    if command == "pause" and wanted == "paused":
        shoot("remote-paused.png")
for command in ("reset", "next", "previous", "start"):
    press(command)
    check(f"the remote's {command} button reaches the program", wait_for(f"{message} === '已执行'", 3) is not None)
    evaluate("document.getElementById('message').textContent = ''")
press("stop")
wait_for(f"{message} === '已执行' && {button('stop')}.disabled", 3)
evaluate("document.getElementById('message').textContent = ''")
evaluate(f"{button('stop')}.click()")
time.sleep(0.5)
check("a button that cannot act sends nothing", evaluate(message) == "")
evaluate("send('stop')")  # as from a page whose state came late
check("a command not available now is refused as such", wait_for(f"{message} === '现在不能执行这个命令'", 3) is not None)
open_remote("#token=wrong")
before = evaluate(phase)
evaluate("send('start')")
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

# The test's own format, the last in the list: a 自由辩论 whose sides are a
# very long name and one with a right-to-left override, then a 4:00 segment
# without a warning whose name has one too.
call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
subprocess.run(["xdotool", "windowfocus", "--sync", contest], check=False)
subprocess.run(["xdotool", "mousemove", "--window", contest, "170", "20", "click", "1"], check=False)
time.sleep(0.5)
subprocess.run(["xdotool", "key", "--delay", "100", "End", "Return"], check=False)
time.sleep(0.5)
# The contest under way is ended only when the question is answered 改用.
subprocess.run(["xdotool", "key", "alt+u"], check=False)
check("the page shows the test's format's 自由辩论",
      wait_for("!document.getElementById('sides').hidden && "
               "document.querySelectorAll('#sides .name')[1].textContent === '\u202e反方XYZ'", 5) is not None)
check("the name of the segment after it stays in order", in_order("#next", "下", "：") and
      clipped_within_screen("#next", 1280))
key("s")  # 反方 starts, and its first cue comes after a second
check("a side's prompt reaches the page",
      wait_for("document.getElementById('prompt').textContent.endsWith('：还剩三分五十九秒') && "
               "!document.getElementById('prompt').hidden", 4) is not None)
check("the words after a name with an override stay in order", in_order("#prompt", "：", "还", "剩", "三"))
sizes_of_free_debate("long-names")
check("the very long name ends in an ellipsis",
      evaluate("(() => { const e = document.querySelector('#sides .name'); return e.scrollWidth > e.clientWidth &&"
               " getComputedStyle(e).textOverflow === 'ellipsis'; })()"))

key("alt+s")
subprocess.run(["xdotool", "windowfocus", "--sync", contest], check=False)
subprocess.run(["xdotool", "key", "alt+n"], check=False)
check("the 4:00 segment after the 自由辩论 shows", wait_for(f"{readout} === '4:00' && "
                                                          "document.getElementById('sides').hidden", 5) is not None)
time.sleep(0.3)
size = "parseFloat(document.getElementById('readout').style.fontSize)"
shown = evaluate(size)
w, h = evaluate(box)
print(f"# after the 自由辩论: the read-out at {shown}px, {w:.0f}x{h:.0f}")
evaluate("dispatchEvent(new Event('resize'))")
check("the read-out after a 自由辩论 fills the screen without a resize", shown == evaluate(size) and w >= 0.6 * 1280)
check("no warning mark for a segment without a warning", evaluate("document.getElementById('mark').hidden"))
check("the segment's name with an override leaves its speaker after it and in order",
      in_order("#segment", "·", "张", "三") and clipped_within_screen("#segment", 1280))
shoot("stage-after-free-debate.png")
sys.exit(1 if failed else 0)
