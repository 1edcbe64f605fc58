#!/usr/bin/env python3
"""The cues of a turn through a real sound server, as users hear them.

Starts PulseAudio with a null sink, records its monitor with parec, runs the
program (offscreen) on it with a continuous warning, and checks that each cue
starts within 60 ms of its second, that the warnings come 1.00 s apart, and
that the program's event loop (watched through /api/state, served on the same
thread) never stalls for more than 20 ms around a cue.

    cue_timing_test.py PROGRAM_DIR
"""
import array
import hashlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

RATE = 44100
TOKEN = "0123456789abcdef0123456789abcdef"
STANDARD, ALARM = 8, 5  # warnings with 4, 3, 2 and 1 s left, then the time-up

passed = failed = 0


def check(what, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print(f"ok - {what}")
    else:
        failed += 1
        print(f"not ok - {what} {detail}")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


class Recorder:
    """parec's stream, with the wall time at which each piece arrived."""

    def __init__(self, env):
        self.samples = array.array("h")
        self.arrivals = []  # (wall time, samples so far)
        self.proc = subprocess.Popen(
            ["parec", "-d", "cap.monitor", "--format=s16le", f"--rate={RATE}", "--channels=1", "--raw",
             "--latency-msec=10"], stdout=subprocess.PIPE, env=env)
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        while True:
            data = self.proc.stdout.read1(4096)
            if not data:
                return
            now = time.time()
            self.samples.frombytes(data[: len(data) // 2 * 2])
            self.arrivals.append((now, len(self.samples)))

    def wall_time_of(self, index):
        for when, count in self.arrivals:
            if count > index:
                return when - (count - index) / RATE
        return None

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class Watcher:
    """Asks for /api/state over and over; notes how long each answer took."""

    def __init__(self, base):
        self.base = base
        self.answers = []  # (wall time asked, seconds to answer)
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            asked = time.time()
            start = time.monotonic()
            try:
                urllib.request.urlopen(self.base + "/api/state", timeout=5).read()
            except OSError:
                continue
            self.answers.append((asked, time.monotonic() - start))
            time.sleep(0.005)

    def stop(self):
        self.running = False
        self.thread.join()


def onsets(samples, start):
    """Indexes where sound begins after at least 150 ms of silence."""
    window = RATE // 200  # 5 ms
    found, quiet = [], 0
    for i in range(start, len(samples) - window, window):
        loud = max(abs(s) for s in samples[i:i + window]) > 2000
        if loud and quiet * window >= RATE * 0.15:
            found.append(i)
        quiet = 0 if loud else quiet + 1
    return found


def main():
    program_dir = sys.argv[1]
    work = tempfile.mkdtemp()
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=work)
    env.pop("PULSE_SERVER", None)
    pulse_socket = os.path.join(work, "pulse.sock")
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
         "--load=module-null-sink sink_name=cap",
         f"--load=module-native-protocol-unix auth-anonymous=1 socket={pulse_socket}"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = recorder = watcher = None
    try:
        if not wait_for(lambda: os.path.exists(pulse_socket), 10):
            check("the sound server starts", False)
            return
        env["PULSE_SERVER"] = "unix:" + pulse_socket
        recorder = Recorder(env)

        program_copy = os.path.join(work, "program")
        shutil.copytree(program_dir, program_copy)
        token_hash = hashlib.sha256(TOKEN.encode()).hexdigest()
        with open(os.path.join(program_copy, "vantorel.ini"), "wb") as f:
            f.write(f"[info]\r\nbzs={STANDARD}\r\nbjs={ALARM}\r\njsyfs=1\r\n"
                    f"[remote]\r\ntoken=sha256:{token_hash}\r\n".encode())
        log = open(os.path.join(work, "jsq.log"), "wb")
        port = free_port()
        base = f"http://127.0.0.1:{port}"
        program = subprocess.Popen(
            [os.path.join(program_copy, "jsq"), "--stage-port", str(port)],
            env=dict(env, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="pulseaudio"),
            stdout=log, stderr=subprocess.STDOUT)

        def answers():
            try:
                urllib.request.urlopen(base + "/api/state", timeout=1).read()
                return True
            except OSError:
                return False
        if not wait_for(answers, 30):
            check("the program serves its state", False)
            return
        time.sleep(0.5)
        watcher = Watcher(base)
        from_index = len(recorder.samples)
        start = urllib.request.Request(base + "/api/start", method="POST",
                                       headers={"Authorization": "Bearer " + TOKEN})
        urllib.request.urlopen(start, timeout=5).read()
        time.sleep(STANDARD + 2.5)
        watcher.stop()
        recorder.stop()

        found = [recorder.wall_time_of(i) for i in onsets(recorder.samples, from_index)]
        print("# onsets after their second (ms):", [round((t % 1) * 1000) for t in found])
        check("four warnings and the time-up are heard", len(found) == 5, f"({len(found)} onsets)")
        late = [round((t % 1) * 1000) for t in found if 0.060 < t % 1 < 0.95]
        check("each cue starts within 60 ms of its second", not late, f"late: {late}")
        gaps = [b - a for a, b in zip(found, found[1:])]
        print("# gaps between onsets (s):", [round(g, 3) for g in gaps])
        warnings = gaps[:3]
        # The sound server's latency settles over the first cues by some ms.
        check("the warnings come every 1.00 s", len(warnings) == 3 and all(abs(g - 1.0) < 0.03 for g in warnings),
              f"{warnings}")
        near = [d for asked, d in watcher.answers if found and any(abs(asked - t) < 0.3 for t in found)]
        worst = max(near, default=0)
        print(f"# {len(near)} answers near the cues, the slowest in {worst * 1000:.1f} ms")
        check("no stall of the event loop over 20 ms at a cue", near and worst < 0.020, f"({worst * 1000:.1f} ms)")
    finally:
        if watcher:
            watcher.running = False
        if program:
            program.terminate()
            program.wait()
        if recorder and recorder.proc.poll() is None:
            recorder.stop()
        server.terminate()
        server.wait()
        if failed and os.path.exists(os.path.join(work, "jsq.log")):
            print("--- the program's output:")
            print(open(os.path.join(work, "jsq.log"), errors="replace").read()[-3000:])
        shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if failed or not passed else 0)
