#!/usr/bin/env python3
"""Run by avahi_test.sh inside its namespace, with avahi-daemon on the
system bus it names: two halls with their stage view on the network announce
themselves; a director with an empty list finds both by DNS-SD and follows
them; a device announcing 500 services gets no more than the bound followed,
and the director keeps answering.

    avahi_halls.py PROGRAM_DIR
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import dbus

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "stage"))
from socket_checks import check, finish, free_port  # noqa: E402

FLOOD = 500
MAX_FOUND = 100  # AvahiHalls::kMaxFound


def get(url):
    with urllib.request.urlopen(url, timeout=3) as answer:
        return json.loads(answer.read())


def wait_until(what, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = what()
            if value:
                return value
        except OSError:
            pass
        time.sleep(0.3)
    return None


def main():
    program_dir = sys.argv[1]
    work = tempfile.mkdtemp()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    processes = []

    def start(name, ini, extra=()):
        path = os.path.join(work, name)
        shutil.copytree(program_dir, path)
        with open(os.path.join(path, "vantorel.ini"), "wb") as f:
            f.write(ini.encode("gbk"))
        processes.append(subprocess.Popen([os.path.join(path, "jsq"), *extra], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    ports = [free_port(), free_port()]
    for i, port in enumerate(ports):
        start(f"hall{i}", f"[remote]\r\nenabled=1\r\nport={port}\r\nlan=1\r\nhall=发现{i + 1}厅\r\n")
    director = free_port()
    start("director", "[remote]\r\n", ["--stage-port", str(director), "--overview"])
    base = f"http://127.0.0.1:{director}"
    try:
        def found():
            halls = {h["address"]: h for h in get(base + "/api/overview")["halls"]}
            return halls if all(halls.get(f"127.0.0.1:{p}", {}).get("hall") == f"发现{i + 1}厅"
                                for i, p in enumerate(ports)) else None

        halls = wait_until(found, 60)
        check("the director finds both halls through DNS-SD and follows them by name", halls,
              str(get(base + "/api/overview")))

        # A hostile device: 500 announcements that claim to be halls, at ports where nothing answers.
        bus = dbus.SystemBus()
        server = dbus.Interface(bus.get_object("org.freedesktop.Avahi", "/"), "org.freedesktop.Avahi.Server")
        groups = []
        for i in range(FLOOD):
            # avahi-daemon holds at most 32 entries a group.
            if i % 25 == 0:
                groups.append(dbus.Interface(bus.get_object("org.freedesktop.Avahi", server.EntryGroupNew()),
                                             "org.freedesktop.Avahi.EntryGroup"))
            groups[-1].AddService(-1, -1, dbus.UInt32(0), f"flood {i}", "_jsq-hall._tcp", "", "",
                                  dbus.UInt16(1 + i), [b"txtvers=1", b"jsq=9", f"hall=<b>flood {i}</b>".encode()])
        for group in groups:
            group.Commit()
        time.sleep(8)
        started = time.time()
        overview = get(base + "/api/overview")
        answered = time.time() - started
        check("the director still answers at once under the flood", answered < 2, f"{answered:.1f} s")
        check("no more than the bound of announced halls is followed",
              len(overview["halls"]) <= MAX_FOUND, str(len(overview["halls"])))
        real = {h["address"]: h for h in overview["halls"]}
        check("the real halls are still followed and heard",
              all(not real.get(f"127.0.0.1:{p}", {"silent": True})["silent"] for p in ports))
        flooded = [h for h in overview["halls"] if h["address"] not in (f"127.0.0.1:{p}" for p in ports)]
        check("announced devices that are no halls are shown unreachable, never as a hall",
              flooded and all(h["silent"] and "phase" not in h for h in flooded), str(flooded[:3]))
        for group in groups:
            group.Free()
    finally:
        for process in processes:
            process.send_signal(signal.SIGTERM)
        for process in processes:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)
    finish()


if __name__ == "__main__":
    main()
