#!/usr/bin/env python3
"""The cues of a turn through a real sound server, as users hear them.

Starts PulseAudio with a null sink, records its monitor with parec, runs the
program (offscreen) on it with a continuous warning, and checks that each cue
starts within 60 ms of its second, that the warnings come 1.00 s apart, and
that the program's event loop (watched through /api/state, served on the same
thread) never stalls for more than 20 ms around a cue.

Then spoken cues: with 朗读提示 on, the program's speech goes through the real
speech service (speech-dispatcher with espeak-ng, started by the program on
this test's runtime folder, so it is private) to a null sink of its own; each
cue's sound must still start within 80 ms of its second, and speech must
follow it, starting within 300 ms of that second.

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
# The speech service, as the program starts it: it reads its settings from
# XDG_CONFIG_HOME and plays through the PulseAudio of PULSE_SERVER, here to
# the sink "voice", apart from the cues' sounds.
SPEECHD_CONF = """AudioOutputMethod "pulse"
AudioPulseDevice "voice"
DefaultVolume 100
LogLevel 5
LogDir "default"
"""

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

    def __init__(self, env, sink="cap"):
        self.samples = array.array("h")
        self.arrivals = []  # (wall time, samples so far)
        self.proc = subprocess.Popen(
            ["parec", "-d", sink + ".monitor", "--format=s16le", f"--rate={RATE}", "--channels=1", "--raw",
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


def start_program(env, work, settings, port):
    """The program, copied with its settings, serving its state on `port`."""
    program_copy = os.path.join(work, "program")
    shutil.rmtree(program_copy, ignore_errors=True)
    shutil.copytree(sys.argv[1], program_copy)
    token_hash = hashlib.sha256(TOKEN.encode()).hexdigest()
    with open(os.path.join(program_copy, "vantorel.ini"), "wb") as f:
        f.write(f"{settings}[remote]\r\ntoken=sha256:{token_hash}\r\n".encode())
    log = open(os.path.join(work, "jsq.log"), "ab")
    return subprocess.Popen(
        [os.path.join(program_copy, "jsq"), "--stage-port", str(port)],
        env=dict(env, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="pulseaudio"),
        stdout=log, stderr=subprocess.STDOUT)


def serving(base):
    def answers():
        try:
            urllib.request.urlopen(base + "/api/state", timeout=1).read()
            return True
        except OSError:
            return False
    return wait_for(answers, 30)


def start_turn(base):
    start = urllib.request.Request(base + "/api/start", method="POST", headers={"Authorization": "Bearer " + TOKEN})
    urllib.request.urlopen(start, timeout=5).read()


def sound_cues(env, work):
    """A continuous warning and the time-up, timed, with the event loop watched."""
    recorder = Recorder(env)
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    program = start_program(env, work, f"[info]\r\nbzs={STANDARD}\r\nbjs={ALARM}\r\njsyfs=1\r\n", port)
    watcher = None
    try:
        if not serving(base):
            check("the program serves its state", False)
            return
        time.sleep(0.5)
        watcher = Watcher(base)
        from_index = len(recorder.samples)
        start_turn(base)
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
        stop(program)
        if recorder.proc.poll() is None:
            recorder.stop()


class LogWatch:
    """Looks for a line in a growing log, reading each part of it once."""

    def __init__(self, path, text):
        self.path, self.text, self.read = path, text, 0

    def found(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.read)
                lines = f.read().rsplit(b"\n", 1)
        except OSError:
            return False
        if len(lines) < 2:
            return False  # no whole line yet
        self.read += len(lines[0]) + 1
        return self.text in lines[0]


def spoken_cues(env, work):
    """朗读提示 on: each cue's sound on its second, its prompt spoken after it."""
    speechd = os.path.join(work, "speech-dispatcher")  # its settings, and its socket, pid and log
    os.makedirs(speechd, exist_ok=True)
    with open(os.path.join(speechd, "speechd.conf"), "w") as f:
        f.write(SPEECHD_CONF)
    sounds, voice = Recorder(env), Recorder(env, "voice")
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    # A single warning, so the speech has the time to end before the time-up.
    program = start_program(env, work, f"[info]\r\nbzs={STANDARD}\r\nbjs={ALARM}\r\njsyfs=2\r\n[speech]\r\non=1\r\n",
                            port)
    try:
        if not serving(base):
            check("the program serves its state", False)
            return
        # Making the voice lists every voice of the service (some seconds),
        # then chooses one from the list.
        chosen = LogWatch(os.path.join(speechd, "log", "speech-dispatcher.log"), b"SET SELF SYNTHESIS_VOICE")
        ready = wait_for(chosen.found, 120)
        check("the program's voice is made through the speech service", ready)
        if not ready:
            return
        time.sleep(1)
        from_sounds, from_voice = len(sounds.samples), len(voice.samples)
        start_turn(base)
        time.sleep(STANDARD + 4)
        sounds.stop()
        voice.stop()

        cues = [sounds.wall_time_of(i) for i in onsets(sounds.samples, from_sounds)]
        spoken = [(voice.wall_time_of(i), i) for i in onsets(voice.samples, from_voice)]
        print("# cue onsets after their second (ms):", [round((t % 1) * 1000) for t in cues])
        check("the warning and the time-up are heard", len(cues) == 2, f"({len(cues)} onsets)")
        late = [round((t % 1) * 1000) for t in cues if 0.080 < t % 1 < 0.95]
        check("with speech on, each cue's sound starts within 80 ms of its second", not late, f"late: {late}")
        for what, cue in zip(("the warning", "the time-up"), cues):
            second = round(cue)
            after = [(t, i) for t, i in spoken if t > second]
            start = after[0][0] - second if after else None
            print(f"# {what}: speech starts {start * 1000:.0f} ms after its second" if after else
                  f"# {what}: no speech after it")
            heard = loud_seconds(voice.samples, after[0][1]) if after else 0
            check(f"{what}'s prompt is spoken ({heard:.2f} s of speech)", heard > 0.5)
            check(f"{what}'s speech starts within 300 ms of its second", start is not None and start < 0.300,
                  f"({'none' if start is None else round(start * 1000)} ms)")
    finally:
        stop(program)
        for r in (sounds, voice):
            if r.proc.poll() is None:
                r.stop()
        # Started by the program; ends by itself once it has no client, but
        # not before this folder goes.
        try:
            with open(os.path.join(speechd, "pid", "speech-dispatcher.pid")) as f:
                os.kill(int(f.read().split()[0]), 15)
        except (OSError, ValueError, IndexError):
            pass


def loud_seconds(samples, start):
    """How long the sound is loud in the 3 s from `start`."""
    window = RATE // 100
    piece = samples[start:start + 3 * RATE]
    loud = sum(1 for i in range(0, len(piece) - window, window) if max(abs(s) for s in piece[i:i + window]) > 2000)
    return loud * window / RATE


def stop(program):
    if program:
        program.terminate()
        program.wait()


def main():
    work = tempfile.mkdtemp()
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=work)
    env.pop("PULSE_SERVER", None)
    pulse_socket = os.path.join(work, "pulse.sock")
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
         "--load=module-null-sink sink_name=cap", "--load=module-null-sink sink_name=voice",
         f"--load=module-native-protocol-unix auth-anonymous=1 socket={pulse_socket}"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: os.path.exists(pulse_socket), 10):
            check("the sound server starts", False)
            return
        env["PULSE_SERVER"] = "unix:" + pulse_socket
        sound_cues(env, work)
        spoken_cues(env, work)
    finally:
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
