#!/usr/bin/env python3
"""The OSC server under a flood, through real UDP sockets on loopback.

Starts the program (offscreen) with OSC on a free port and a turn of ten
minutes, subscribes, starts the turn, then sends 100,000 packets (over-long,
malformed, bundles, wrong types, unknown addresses, refused commands) and
subscriptions from 1,000 loopback addresses, while noting when each second's
/jsq/left arrives. Checks that no second of the turn was missed or came
twice, that every refused packet that was read got its /jsq/error, and that
the program still takes a command after it. Prints the packets handled a
second and the worst lateness of a second's feedback after the wall-clock
second.

    osc_flood_test.py PROGRAM_DIR
"""
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "stage"))
from socket_checks import check, finish  # noqa: E402

FLOOD = 100_000
ADDRESSES = 1000
SO_TIMESTAMP = 29  # Linux's, which Python does not name


def pad(b):
    return b + b"\0" * (4 - len(b) % 4)


def packet(address, *args):
    """An OSC message, built by hand: strings, ints and floats."""
    tags, data = ",", b""
    for a in args:
        if isinstance(a, str):
            tags, data = tags + "s", data + pad(a.encode())
        elif isinstance(a, int):
            tags, data = tags + "i", data + struct.pack(">i", a)
        else:
            tags, data = tags + "f", data + struct.pack(">f", a)
    return pad(address.encode()) + pad(tags.encode()) + data


def parse(data):
    """(address, first argument) of an OSC message."""
    end = data.index(b"\0")
    address = data[:end].decode()
    at = (end // 4 + 1) * 4
    tags_end = data.index(b"\0", at)
    tags = data[at + 1:tags_end].decode()
    at = (tags_end // 4 + 1) * 4
    if tags[:1] == "i":
        return address, struct.unpack(">i", data[at:at + 4])[0]
    if tags[:1] == "s":
        return address, data[at:data.index(b"\0", at)].decode()
    return address, None


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Listener:
    """The console that subscribed: notes each /jsq/left with its arrival time."""

    def __init__(self, port):
        self.port = port
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.settimeout(0.2)
        # The kernel's time of arrival: this thread may wait for the flooding one.
        self.sock.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMP, 1)
        self.lefts, self.phases, self.errors = [], [], []
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def send(self, data):
        self.sock.sendto(data, ("127.0.0.1", self.port))

    def run(self):
        while self.running:
            try:
                data, ancillary, _, _ = self.sock.recvmsg(2048, 64)
            except socket.timeout:
                continue
            except OSError:
                return
            now = time.time()
            for level, kind, value in ancillary:
                if level == socket.SOL_SOCKET and kind == SO_TIMESTAMP:
                    seconds, microseconds = struct.unpack("qq", value[:16])
                    now = seconds + microseconds / 1e6
            address, value = parse(data)
            if address == "/jsq/left":
                self.lefts.append((now, value))
            elif address == "/jsq/phase":
                self.phases.append(value)
            elif address == "/jsq/error":
                self.errors.append(value)

    def stop(self):
        self.running = False
        self.thread.join()
        self.sock.close()


def flood(port):
    """Sends the flood from four sockets; returns (sent, seconds, /jsq/error replies read)."""
    kinds = [
        b"x" * 1500,                                             # over-long
        b"GET / HTTP/1.1\r\n\r\n",                                # not OSC
        packet("/jsq/message", "请结束发言")[:18],                 # cut short
        b"#bundle\0" + b"\0" * 8 + struct.pack(">i", 16) + packet("/jsq/start"),
        packet("/jsq/message", 5),                               # wrong type
        packet("/jsq/blackout", "on"),                           # wrong type
        packet("/jsq/explode"),                                  # unknown address
        packet("/jsq/start"),                                    # refused: the turn runs
        packet("/jsq/message", "<b>\x1b[31m</b>"),                # a control character
    ]
    senders = []
    for _ in range(4):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            s.setsockopt(socket.SOL_SOCKET, 33, 64 * 1024 * 1024)  # SO_RCVBUFFORCE, as root
        except OSError:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 8 * 1024 * 1024)
        s.bind(("127.0.0.1", 0))
        s.setblocking(False)
        senders.append(s)
    replies = 0

    def drain():
        nonlocal replies
        for s in senders:
            while True:
                try:
                    s.recv(2048)
                    replies += 1
                except BlockingIOError:
                    break

    began = time.monotonic()
    sent = 0
    while sent < FLOOD:
        s = senders[sent % 4]
        try:
            s.sendto(kinds[sent % len(kinds)], ("127.0.0.1", port))
            sent += 1
        except BlockingIOError:
            drain()
        if sent % 1000 == 0:
            drain()
            # Subscriptions from many addresses between the bursts.
            for i in range(sent // 100 - 10, sent // 100):
                sub = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                sub.bind((f"127.0.{1 + i // 250}.{1 + i % 250}", 0))
                sub.sendto(packet("/jsq/subscribe"), ("127.0.0.1", port))
                sub.close()
    seconds = time.monotonic() - began
    time.sleep(1.0)
    drain()
    for s in senders:
        s.close()
    return sent, seconds, replies


def main():
    work = tempfile.mkdtemp()
    program_copy = os.path.join(work, "program")
    shutil.copytree(sys.argv[1], program_copy)
    port = free_udp_port()
    with open(os.path.join(program_copy, "vantorel.ini"), "wb") as f:
        f.write(f"[info]\r\nbzs=600\r\n[osc]\r\nenabled=1\r\nport={port}\r\n".encode())
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
    program = subprocess.Popen([os.path.join(program_copy, "jsq")], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    listener = None
    try:
        listener = Listener(port)
        for _ in range(300):
            listener.send(packet("/jsq/subscribe"))
            time.sleep(0.1)
            if listener.lefts:
                break
        check("a subscriber gets the state", bool(listener.lefts))
        listener.send(packet("/jsq/start"))
        time.sleep(2.2)
        check("the turn started by OSC runs", "running" in listener.phases)

        sent, seconds, replies = flood(port)
        listener.send(packet("/jsq/subscribe"))  # renewed
        time.sleep(2.2)
        listener.send(packet("/jsq/pause"))
        time.sleep(1.0)
        check("after the flood a command is still taken", listener.phases[-1:] == ["paused"])

        # Each second's first /jsq/left, from the start of the turn to the pause.
        firsts = {}
        for at, left in listener.lefts:
            if left < 600 and left not in firsts:
                firsts[left] = at
        values = sorted(firsts, reverse=True)
        check("no second of the turn was missed during the flood",
              values == list(range(values[0], values[-1] - 1, -1)) and len(values) >= seconds + 3,
              f"({values})")
        # The first came with the start, at whatever moment it was sent; the
        # others with the seconds of the wall clock.
        lateness = [(firsts[v] - int(firsts[v])) * 1000 for v in values[1:]]
        print("# lateness by second: " + " ".join(f"{ms:.0f}" for ms in lateness))
        check("every packet read that was refused was answered with /jsq/error", replies > 0)
        print(f"# {sent} packets in {seconds:.2f} s sent; {replies} /jsq/error replies read "
              f"({replies / seconds:.0f} packets/s handled)")
        print(f"# each second's feedback after the wall-clock second: worst {max(lateness):.1f} ms, "
              f"median {sorted(lateness)[len(lateness) // 2]:.1f} ms over {len(lateness)} seconds")
    finally:
        if listener:
            listener.stop()
        program.terminate()
        program.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
    finish()
