#!/usr/bin/env python3
"""The director following 50 halls: its CPU per minute and wake-ups per second.

Starts 50 stand-in halls in this one process (each a stage view's event
stream on its own loopback port, pushing a state once a second as a running
hall does, and answering /api/state), then the program as director with
them in its list and its overview open (offscreen), lets it settle, and
measures it from /proc over SECONDS: CPU time (user + system) scaled to a
minute, and context switches of all its threads per second (each a wake-up).

    halls_bench.py PROGRAM_DIR [SECONDS]
"""
import glob
import json
import os
import selectors
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HALLS = 50


def state(i, t):
    return json.dumps({"hall": f"第{i + 1}厅", "readout": f"00:0{t % 10}:00", "phase": "running", "left": 300 - t % 300,
                       "segmentNumber": 2, "segmentCount": 8, "plannedAfter": 1200, "time": int(time.time() * 1000),
                       "format": "华语辩论", "segment": "正方一辩", "sides": [], "paused": False},
                      ensure_ascii=False).encode()


def cpu_and_switches(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    switches = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if "ctxt_switches" in line:
                        switches += int(line.split()[1])
        except OSError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK"), switches


def main():
    program_dir = sys.argv[1]
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    selector = selectors.DefaultSelector()
    listeners = []
    for i in range(HALLS):
        s = socket.create_server(("127.0.0.1", 0))
        s.setblocking(False)
        selector.register(s, selectors.EVENT_READ, ("listen", i))
        listeners.append(s)
    streams = {}
    work = tempfile.mkdtemp()
    path = os.path.join(work, "director")
    shutil.copytree(program_dir, path)
    halls = ";".join(f"127.0.0.1:{s.getsockname()[1]}" for s in listeners)
    with open(os.path.join(path, "vantorel.ini"), "wb") as f:
        f.write(f"[remote]\r\nhalls={halls}\r\n".encode())
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    director = subprocess.Popen([os.path.join(path, "jsq"), "--overview"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    settle = 10
    start = time.time()
    measured = None
    next_push = start
    try:
        while time.time() < start + settle + seconds:
            if measured is None and time.time() >= start + settle:
                measured = (time.time(), *cpu_and_switches(director.pid))
            for key, _ in selector.select(max(0.0, next_push - time.time())):
                kind, i = key.data
                if kind == "listen":
                    client, _ = key.fileobj.accept()
                    client.setblocking(False)
                    selector.register(client, selectors.EVENT_READ, ("client", i))
                    continue
                try:
                    request = key.fileobj.recv(4096)
                except OSError:
                    request = b""
                if not request:
                    selector.unregister(key.fileobj)
                    streams.pop(key.fileobj, None)
                    key.fileobj.close()
                elif b"GET /api/events" in request:
                    key.fileobj.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n")
                    streams[key.fileobj] = i
                elif b"GET /api/state" in request:
                    body = state(i, int(time.time()))
                    key.fileobj.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                        str(len(body)).encode() + b"\r\n\r\n" + body)
            if time.time() >= next_push:
                next_push += 1
                for stream, i in list(streams.items()):
                    try:
                        stream.sendall(b"data: " + state(i, int(time.time())) + b"\n\n")
                    except OSError:
                        streams.pop(stream, None)
        end = (time.time(), *cpu_and_switches(director.pid))
        elapsed = end[0] - measured[0]
        print(f"halls followed: {len(streams)} of {HALLS}")
        print(f"director CPU: {(end[1] - measured[1]) / elapsed * 60:.2f} s per minute")
        print(f"director wake-ups: {(end[2] - measured[2]) / elapsed:.0f} per second")
    finally:
        director.send_signal(signal.SIGTERM)
        try:
            director.wait(timeout=20)
        except subprocess.TimeoutExpired:
            director.kill()
            director.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
