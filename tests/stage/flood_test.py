#!/usr/bin/env python3
"""The stage view's server against clients that hold its connections, through real sockets.

Starts the program (offscreen) with its stage view on a free port, then:
- fills it from 9 loopback addresses with 48 connections each that send one
  byte and stop, and checks that the state is served once the server has
  closed them as idle;
- holds 1,200 silent connections from 25 addresses and 480 that send a head
  8 bytes every 4 s from 10 more, and checks that each of the chair's
  commands lands within a second all the while, and the state once they go:
  started with the usual soft limit of descriptors, and with that as its
  hard limit too, so that the clients fill the server.

    flood_test.py PROGRAM_DIR
"""
import hashlib
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

from socket_checks import check, connect, finish, free_port

TOKEN = "0123456789abcdef0123456789abcdef"
PER_ADDRESS = 48
IDLE_TIMEOUT = 10  # seconds, the server's


def hold(port, block, count, first=b""):
    """`count` connections, PER_ADDRESS from each address 127.0.`block`.x, each sending `first`."""
    sockets = []
    for i in range(count):
        s = connect(port, f"127.0.{block}.{1 + i // PER_ADDRESS}")
        if first:
            s.sendall(first)
        sockets.append(s)
    return sockets


def state_served(base, seconds):
    """Whether /api/state answers within `seconds`."""
    try:
        return urllib.request.urlopen(base + "/api/state", timeout=seconds).status == 200
    except OSError:
        return False


def command(base, name):
    """The chair's command: its status and how long it took."""
    request = urllib.request.Request(f"{base}/api/{name}", method="POST",
                                     headers={"Authorization": "Bearer " + TOKEN})
    asked = time.monotonic()
    try:
        status = urllib.request.urlopen(request, timeout=5).status
    except OSError as e:
        status = getattr(e, "code", 0)
    return status, time.monotonic() - asked


def start(program_dir, work, descriptors):
    """The program with its stage view on a free port, under a descriptor limit of `descriptors` (soft, hard)."""
    port = free_port()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    program = subprocess.Popen([os.path.join(program_dir, "jsq"), "--stage-port", str(port)], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, descriptors))
    base = f"http://127.0.0.1:{port}"
    for _ in range(300):
        if state_served(base, 1):
            break
        time.sleep(0.1)
    return program, port, base


def stop(program):
    program.terminate()
    program.wait()


def idle_closed(port, base):
    sockets = hold(port, 4, 9 * PER_ADDRESS, b"G")
    try:
        time.sleep(IDLE_TIMEOUT + 2)  # the server closes them
        served = state_served(base, 3)
        check("the state is served once the server has closed 432 one-byte connections from 9 addresses", served)
    finally:
        for s in sockets:
            s.close()


def chair_beside_held_connections(port, base, what):
    silent = hold(port, 6, 25 * PER_ADDRESS)
    slow = hold(port, 7, 10 * PER_ADDRESS)
    try:
        head = b"GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + b"a" * 64
        took_most, refused, sent = 0.0, [], 0
        commands = ["start", "pause", "pause", "pause", "stop", "reset"]
        began = time.monotonic()
        for i, name in enumerate(commands):
            # The slow ones send their next 8 bytes every 4 s.
            while sent * 4 <= time.monotonic() - began:
                for s in slow:
                    try:
                        s.sendall(head[sent * 8:sent * 8 + 8])
                    except OSError:
                        pass
                sent += 1
            status, took = command(base, name)
            took_most = max(took_most, took)
            if status != 200 or took >= 1.0:
                refused.append(f"{name}: {status} in {took:.2f} s")
            time.sleep(max(0.0, began + (i + 1) * 1.5 - time.monotonic()))
        print(f"# {what}: the slowest of the chair's {len(commands)} commands took {took_most * 1000:.0f} ms beside "
              f"{len(silent)} silent and {len(slow)} slow-header connections")
        check(f"{what}: each of the chair's commands lands within a second", not refused, f"({'; '.join(refused)})")
    finally:
        for s in silent + slow:
            s.close()
    check(f"{what}: the state is served once they have gone", state_served(base, 3))


def main():
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))
    work = tempfile.mkdtemp()
    program_copy = os.path.join(work, "program")
    shutil.copytree(sys.argv[1], program_copy)
    with open(os.path.join(program_copy, "vantorel.ini"), "wb") as f:
        f.write(f"[info]\r\nbzs=40\r\n[remote]\r\ntoken=sha256:{hashlib.sha256(TOKEN.encode()).hexdigest()}\r\n"
                .encode())
    try:
        # Started with the usual soft limit, as a desktop session starts it; and
        # where that is the hard limit too, so the clients fill the server.
        for descriptors, what in (((1024, hard), "room to spare"), ((1024, 1024), "a full server")):
            program, port, base = start(program_copy, work, descriptors)
            try:
                if descriptors[1] == hard:
                    idle_closed(port, base)
                chair_beside_held_connections(port, base, what)
            finally:
                stop(program)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
    finish()
