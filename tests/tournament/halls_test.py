#!/usr/bin/env python3
"""Twelve halls and a director on this machine, through real sockets.

Starts 12 copies of the program (each its own settings folder, port and
offscreen display) as halls with their names and the tournament key, one
more with a wrong key, a hall that answers garbage and one whose stream
stalls, and a director with them in its list (with typos) and --overview.
Checks that the director's /api/overview shows every hall by its name,
the latest end first; that a hall killed mid-round is shown 连接中断 and
comes back by itself; that a countdown ordered at the director with the
token reaches all 12 (the killed one when it is back) and ends in every hall
within 100 ms of the others, by their stage states' timestamps; that the
wrong key is refused; and, with Chromium, that /overview shows the 12 tiles
at 1920x1080 within the screen (a screenshot for the README).

    halls_test.py PROGRAM_DIR SCREENSHOT_DIR
"""
import hashlib
import hmac
import json
import os
import selectors
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "stage"))
from devtools import Page  # noqa: E402
from socket_checks import check, finish, free_port  # noqa: E402

HALLS = 12
KEY = "北京赛区-2026-秋"
TOKEN = "0123456789abcdef0123456789abcdef"
COUNTDOWN_S = 12


def mac_key(key):
    return hmac.new(key.encode(), b"jsq tournament notices", hashlib.sha256).hexdigest()


def get(url, timeout=2):
    with urllib.request.urlopen(url, timeout=timeout) as answer:
        return json.loads(answer.read())


def post(url, body, token=None):
    request = urllib.request.Request(url, data=json.dumps(body).encode(), method="POST",
                                     headers={"Content-Type": "application/json"})
    if token:
        request.add_header("Authorization", f"Bearer {token}")
    try:
        with urllib.request.urlopen(request, timeout=5) as answer:
            return answer.status, answer.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()


def wait_until(what, seconds, interval=0.2):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = what()
            if value:
                return value
        except OSError:
            pass
        time.sleep(interval)
    return None


class Garbage(threading.Thread):
    """A device on the hall list that is no hall: it answers garbage, or
    sends a stream's head and then nothing."""

    def __init__(self, stall):
        super().__init__(daemon=True)
        self.server = socket.create_server(("127.0.0.1", 0))
        self.port = self.server.getsockname()[1]
        self.stall = stall
        self.held = []

    def run(self):
        self.server.settimeout(0.5)
        while not self.server._closed:
            try:
                client, _ = self.server.accept()
            except OSError:
                continue
            client.recv(4096)
            if self.stall:
                client.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n")
                self.held.append(client)
            else:
                client.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\ndata: <b>not json\n\n")
                client.close()


def main():
    program_dir, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    processes = {}

    def folder(name, ini):
        path = os.path.join(work, name)
        if not os.path.exists(path):
            shutil.copytree(program_dir, path)
        with open(os.path.join(path, "vantorel.ini"), "wb") as f:
            f.write(ini.encode("gbk"))
        return path

    def start(name, port, extra=()):
        processes[name] = subprocess.Popen([os.path.join(work, name, "jsq"), "--stage-port", str(port), *extra],
                                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    ports = [free_port() for _ in range(HALLS + 1)]
    names = [f"第{i + 1}厅" for i in range(HALLS)]
    names[0] = "<b>A</b> 厅"  # markup stays text
    for i in range(HALLS):
        # Each its own standard time: a different end for each.
        folder(f"hall{i}", f"[info]\r\nbzs={10 + 3 * i}\r\n[remote]\r\nhall={names[i]}\r\n"
                           f"tournamentKey=hmac:{mac_key(KEY)}\r\n")
        start(f"hall{i}", ports[i])
    folder("wrongkey", f"[remote]\r\nhall=错钥厅\r\ntournamentKey=hmac:{mac_key('another key')}\r\n")
    start("wrongkey", ports[HALLS])
    garbage, stalled = Garbage(False), Garbage(True)
    garbage.start()
    stalled.start()
    hall_lines = [f"127.0.0.1:{p}" for p in ports] + [f"127.0.0.1:{garbage.port}", f"127.0.0.1:{stalled.port}",
                                                     "127.0.0.1", "300.1.2.3:80", "127.0.0.1:70000"]
    director_port = free_port()
    folder("director", "[remote]\r\ntoken=sha256:" + hashlib.sha256(TOKEN.encode()).hexdigest() +
           f"\r\ntournamentKey=hmac:{mac_key(KEY)}\r\nhalls={';'.join(hall_lines)}\r\n")
    start("director", director_port, ["--overview"])
    base = f"http://127.0.0.1:{director_port}"
    browser = None
    try:
        def overview():
            return get(base + "/api/overview")

        def by_address():
            return {h["address"]: h for h in overview()["halls"]}

        def heard_all():
            halls = by_address()
            return halls if all(not halls.get(f"127.0.0.1:{p}", {"silent": True})["silent"] for p in ports) else None

        halls = wait_until(heard_all, 90)
        check("the director hears all 12 halls and the one with the wrong key", halls is not None)
        halls = halls or by_address()
        check("each hall is shown by its own name, markup as text",
              all(halls.get(f"127.0.0.1:{ports[i]}", {}).get("hall") == names[i] for i in range(HALLS)),
              str([h.get("hall") for h in halls.values()]))
        check("the list's typos are not followed", len(halls) == HALLS + 3, str(sorted(halls)))
        order = [h["address"] for h in overview()["halls"]][:HALLS + 1]
        expected = [f"127.0.0.1:{ports[i]}" for i in reversed(range(HALLS))]
        check("the latest estimated end comes first", [a for a in order if a in expected] == expected, str(order))
        garbage_tile = wait_until(lambda: by_address()[f"127.0.0.1:{garbage.port}"]["problem"] not in ("", "连接中"), 10)
        check("a device answering garbage is shown unreachable with its reason",
              garbage_tile and by_address()[f"127.0.0.1:{garbage.port}"]["silent"] and "phase" not in
              by_address()[f"127.0.0.1:{garbage.port}"], str(by_address()[f"127.0.0.1:{garbage.port}"]))
        stalled_tile = by_address()[f"127.0.0.1:{stalled.port}"]
        check("a stalled stream is shown silent", stalled_tile["silent"] and "phase" not in stalled_tile,
              str(stalled_tile))
        check("the garbage is the reason given", by_address()[f"127.0.0.1:{garbage.port}"]["problem"] ==
              "应答不是状态（JSON 对象）", str(by_address()[f"127.0.0.1:{garbage.port}"]))

        # A hall killed mid-round is seen silent, and comes back by itself.
        processes["hall2"].kill()
        processes["hall2"].wait()
        killed = f"127.0.0.1:{ports[2]}"
        gone = wait_until(lambda: by_address()[killed]["silent"], 8)
        check("a hall killed mid-round is shown 连接中断 within seconds", gone, str(by_address()[killed]))

        code, answer = post(base + "/api/overview/countdown", {"text": "准备时间", "seconds": COUNTDOWN_S}, "wrong")
        check("the director's order needs the token", code == 401, f"{code} {answer}")
        code, answer = post(base + "/api/overview/countdown", {"text": "准备时间", "seconds": COUNTDOWN_S}, TOKEN)
        check("the director takes the countdown with the token", code == 200, f"{code} {answer}")
        start("hall2", ports[2])
        back = wait_until(lambda: not by_address()[killed]["silent"], 20)
        check("the killed hall, started again, is followed again", back, str(by_address()[killed]))

        # Every hall's stream, read until its countdown shows 0.
        selector = selectors.DefaultSelector()
        for i, port in enumerate(ports):
            s = socket.create_connection(("127.0.0.1", port))
            s.sendall(f"GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode())
            selector.register(s, selectors.EVENT_READ, {"hall": i, "buffer": b"", "ended": None, "end": None})
        deadline = time.time() + COUNTDOWN_S + 15
        while time.time() < deadline and any(k.data["ended"] is None for k in selector.get_map().values()):
            for key, _ in selector.select(0.5):
                data = key.data
                chunk = key.fileobj.recv(65536)
                if not chunk:
                    selector.unregister(key.fileobj)
                    continue
                data["buffer"] += chunk
                while b"\n\n" in data["buffer"]:
                    event, data["buffer"] = data["buffer"].split(b"\n\n", 1)
                    line = next((l for l in event.split(b"\n") if l.startswith(b"data: ")), None)
                    if not line:
                        continue
                    state = json.loads(line[6:])
                    notice = state.get("notice", {})
                    if notice.get("left") is not None and data["ended"] is None:
                        data["end"] = notice["endsAt"]
                        if notice["left"] == 0:
                            data["ended"] = state["time"]
        results = sorted((k.data for k in selector.get_map().values()), key=lambda d: d["hall"])
        got = [d for d in results if d["ended"] is not None and d["hall"] < HALLS]
        right_key = [d for d in results if d["hall"] < HALLS]
        check("all 12 halls, the restarted one too, received the countdown and ended it",
              len(got) == HALLS, str([(d["hall"], d["ended"]) for d in right_key]))
        if got:
            ends = [d["ended"] for d in got]
            spread = max(ends) - min(ends)
            check("the halls' countdowns end within 100 ms of each other", spread <= 100, f"spread {spread} ms")
            check("no hall ends before the countdown's instant",
                  all(d["ended"] >= d["end"] for d in got), str([(d["ended"], d["end"]) for d in got]))
        wrong = get(f"http://127.0.0.1:{ports[HALLS]}/api/state")
        check("the hall with another key refused the countdown", "left" not in wrong["notice"], str(wrong["notice"]))
        wrong_tile = by_address()[f"127.0.0.1:{ports[HALLS]}"]
        check("the director shows why that hall refused it", "签名无效" in wrong_tile["notice"], str(wrong_tile))
        garbage_tile = by_address()[f"127.0.0.1:{garbage.port}"]
        check("a device that is no hall is not taken to have received it", "未送达" in garbage_tile["notice"],
              str(garbage_tile))

        # The overview page on the tab room's projector.
        devtools = free_port()
        profile = tempfile.mkdtemp()
        browser = subprocess.Popen(["chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
                                    "--hide-scrollbars", "--no-first-run", "--window-size=1920,1080",
                                    f"--user-data-dir={profile}", f"--remote-debugging-port={devtools}",
                                    base + "/overview"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        page = Page.open(devtools, 30)
        call, evaluate = page.call, page.evaluate

        call("Emulation.setDeviceMetricsOverride", width=1920, height=1080, deviceScaleFactor=1, mobile=False)
        tiles = wait_until(lambda: evaluate("document.querySelectorAll('.tile:not(.silent)').length") >= HALLS, 15)
        check("the overview page shows the 12 halls live", tiles, str(evaluate("document.body.innerText")))
        check("a hall's name with markup shows as text",
              evaluate("document.querySelector('#halls b') === null && "
                       "document.body.innerText.includes('<b>A</b> 厅')"))
        check("every tile is within the 1920 px width",
              evaluate("[...document.querySelectorAll('.tile')].every(t => t.getBoundingClientRect().right <= "
                       "innerWidth && t.scrollWidth <= t.clientWidth + 1)"))
        check("the first 12 tiles fit on the 1080 px screen",
              evaluate("[...document.querySelectorAll('.tile')].slice(0, 12).every(t => "
                       "t.getBoundingClientRect().bottom <= innerHeight)"))
        page.screenshot(os.path.join(shots, "overview.png"))

        # A hall's own stage page: its name, and the director's message.
        code, answer = post(base + "/api/overview/message", {"text": "请各场地准备开始"}, TOKEN)
        check("the director takes the message with the token", code == 200, f"{code} {answer}")
        call("Page.navigate", url=f"http://127.0.0.1:{ports[0]}/")
        shown = wait_until(lambda: evaluate("document.getElementById('notice').hidden === false && "
                                            "document.getElementById('noticeText').textContent"), 10)
        check("the hall's stage page shows the director's message", shown == "请各场地准备开始", str(shown))
        check("the hall's stage page shows its name as text",
              evaluate("document.getElementById('hall').textContent") == names[0] and
              evaluate("document.querySelector('footer b') === null"))
        page.ws.close()
        shutil.rmtree(profile, ignore_errors=True)
    finally:
        if browser:
            browser.kill()
            browser.wait()
        for process in processes.values():
            process.send_signal(signal.SIGTERM)
        for process in processes.values():
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)
    finish()


if __name__ == "__main__":
    main()
