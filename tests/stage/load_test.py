#!/usr/bin/env python3
"""The stage view's server under a hall's load, through real sockets.

Starts the program (offscreen) with its stage view on a free port, then opens
250 event streams spread over 40 loopback addresses (as phones in a hall) and
40 clients that send half a request and stop, and checks that the chair's
command with the token still succeeds within a second, that the turn keeps
ticking for every page, that the per-address cap answers 503, and that the
program's memory stays flat. (A page that stops reading is dropped: the unit
tests push to one faster than a turn does.)

    load_test.py PROGRAM_DIR
"""
import hashlib
import os
import selectors
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

from socket_checks import check, connect, finish, free_port

TOKEN = "0123456789abcdef0123456789abcdef"
STREAMS, ADDRESSES, SLOW = 250, 40, 40


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def main():
    work = tempfile.mkdtemp()
    program_copy = os.path.join(work, "program")
    shutil.copytree(sys.argv[1], program_copy)
    with open(os.path.join(program_copy, "vantorel.ini"), "wb") as f:
        f.write(f"[info]\r\nbzs=40\r\n[remote]\r\ntoken=sha256:{hashlib.sha256(TOKEN.encode()).hexdigest()}\r\n"
                .encode())
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    program = subprocess.Popen([os.path.join(program_copy, "jsq"), "--stage-port", str(port)], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sockets = []
    try:
        for _ in range(300):
            try:
                urllib.request.urlopen(base + "/api/state", timeout=1).read()
                break
            except OSError:
                time.sleep(0.1)
        head = f"GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode()
        pages = selectors.DefaultSelector()
        received = {}
        for i in range(STREAMS):
            s = connect(port, f"127.0.1.{1 + i % ADDRESSES}")
            s.sendall(head)
            s.setblocking(False)
            pages.register(s, selectors.EVENT_READ)
            received[s] = b""
            sockets.append(s)
        for i in range(SLOW):
            s = connect(port, f"127.0.2.{1 + i}")
            s.sendall(b"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1")  # and nothing more
            sockets.append(s)
        # One address past its cap.
        extra = [connect(port, "127.0.3.1") for _ in range(9)]
        sockets += extra
        for s in extra:
            s.sendall(head)

        def read_pages(seconds):
            deadline = time.time() + seconds
            while time.time() < deadline:
                for key, _ in pages.select(timeout=0.1):
                    try:
                        data = key.fileobj.recv(65536)
                    except BlockingIOError:
                        continue
                    received[key.fileobj] += data
        read_pages(2)
        rss_before = rss_kib(program.pid)

        start = urllib.request.Request(base + "/api/start", method="POST",
                                       headers={"Authorization": "Bearer " + TOKEN})
        asked = time.monotonic()
        status = urllib.request.urlopen(start, timeout=5).status
        took = time.monotonic() - asked
        print(f"# the command answered in {took * 1000:.0f} ms beside {STREAMS} pages and {SLOW} stalled clients")
        check("the chair's command succeeds within a second", status == 200 and took < 1.0, f"({took:.2f} s)")
        for s in received:
            received[s] = b""
        read_pages(4)
        following = sum(1 for data in received.values() if data.count(b'"phase":"running"') >= 3)
        print(f"# {following} of {STREAMS} pages got at least 3 states of the running turn in 4 s")
        check("every page follows the turn", following == STREAMS, f"({following})")
        state = urllib.request.urlopen(base + "/api/state", timeout=5).read()
        check("the turn keeps ticking", b'"elapsed":' in state and b'"elapsed":0' not in state)

        answers = []
        for s in extra:
            s.settimeout(2)
            try:
                answers.append(s.recv(200))
            except socket.timeout:
                answers.append(b"")
        refused = sum(1 for a in answers if a.startswith(b"HTTP/1.1 503"))
        check("pages past one address's cap get 503", refused == 1, f"({refused} refused)")

        read_pages(5)
        rss_after = rss_kib(program.pid)
        print(f"# resident memory {rss_before} KiB, 9 s later {rss_after} KiB")
        check("memory stays flat", rss_after - rss_before < 8 * 1024, f"({rss_after - rss_before} KiB more)")
    finally:
        for s in sockets:
            s.close()
        program.terminate()
        program.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
    finish()
