#!/usr/bin/python3
"""What a screen reader finds of the program, read over AT-SPI.

Runs on a private session bus (run it under dbus-run-session) with its own
accessibility bus and a virtual display, the program started with Qt's
accessibility on. With the keyboard alone it opens the setup dialog, the
shortcut dialog (from the timer window's menu) and the 赛程 window, and checks
that every control in them is named and described and that Escape closes
each; then it runs a short turn and checks that the read-out's value changes
and that its phase changes, and only they, are announced.

    atspi_test.py PROGRAM_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
passed = failed = 0


def check(what, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print(f"ok - {what}")
    else:
        failed += 1
        print(f"not ok - {what} {detail}")


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return None


def start_xvfb():
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    os.environ["DISPLAY"] = ":" + number
    return proc


def window(title):
    """The X id of the viewable window titled exactly `title`."""
    def find():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
                             text=True).stdout.split()
        return ids[0] if ids else None
    return wait_for(find, 10)


def keys(window_id, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=False)
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=False)


CONTROLS = {"push button", "check box", "radio button", "combo box", "text", "spin button", "list", "password text",
            "toggle button", "slider", "menu item", "page tab"}


def controls(node, found):
    try:
        role, states = node.getRoleName(), node.getState()
    except Exception:
        return found
    import pyatspi
    if role in CONTROLS and states.contains(pyatspi.STATE_SHOWING):
        found.append(node)
    for child in node:
        if child is not None:
            controls(child, found)
    return found


def frame(app, title):
    def find():
        for child in app:
            if child is not None and child.name == title:
                return child
        return None
    return wait_for(find, 10)


def unnamed(frame_node):
    bad = []
    for c in controls(frame_node, []):
        if not c.name.strip() or not c.description.strip() or c.name.strip() in ("...", "…"):
            bad.append(f"{c.getRoleName()} {c.name!r} {c.description!r}")
    return bad


def with_program(program_dir, ini, env, body):
    """Runs the program from a copy of `program_dir` (its settings `ini`, or
    none) on its own display and accessibility bus, with `env` over the test's
    environment (None leaves a name out); `body(pyatspi, program)` then reads it. SKIP where the machine
    has no accessibility bus."""
    try:
        import pyatspi
    except ImportError:
        print("skipped: python3-pyatspi is not installed")
        return SKIP
    launcher = shutil.which("at-spi-bus-launcher") or "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher) or "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("skipped: needs at-spi2-core's bus launcher and a session bus (dbus-run-session)")
        return SKIP

    work = tempfile.mkdtemp()
    procs = []
    try:
        shutil.copytree(program_dir, work, dirs_exist_ok=True)
        for stale in ("vantorel.ini", "postini.ini"):
            if os.path.exists(os.path.join(work, stale)):
                os.remove(os.path.join(work, stale))
        if ini:
            with open(os.path.join(work, "vantorel.ini"), "wb") as f:
                f.write(ini)
        procs.append(start_xvfb())
        procs.append(subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL))
        # A name given None in `env` is left out.
        merged = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy",
                      XDG_RUNTIME_DIR=tempfile.mkdtemp(), WAYLAND_DISPLAY=None, **env)
        merged = {k: v for k, v in merged.items() if v is not None}
        log = open(os.path.join(work, "jsq.log"), "w")
        program = subprocess.Popen([os.path.join(work, "jsq")], env=merged, stdout=log, stderr=log)
        procs.append(program)
        return body(pyatspi, program)
    finally:
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(work, ignore_errors=True)


def main():
    return with_program(sys.argv[1], b"[info]\r\nbzh=0\r\nbzm=0\r\nbzs=6\r\nbjh=0\r\nbjm=0\r\nbjs=3\r\ncs=0\r\n", {},
                        run)


def run(pyatspi, program):
    panel_id, timer_id = window("岚拓计时软件\\(控制面板\\)"), window("计时器")
    check("the program's windows appear", panel_id and timer_id)
    if not (panel_id and timer_id):
        return 1
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for(lambda: next((a for a in desktop if a is not None and a.name.endswith("jsq")), None), 10)
    check("the program is on the accessibility bus", app is not None)
    if app is None:
        return 1
    for title in ("岚拓计时软件(控制面板)", "计时器"):
        node = frame(app, title)
        bad = unnamed(node) if node else ["no window"]
        check(f"every control of {title} is named and described", not bad, "; ".join(bad))

    # Each dialog by the keyboard alone, walked, and closed with Escape.
    dialogs = [("设置", panel_id, ["alt+t"]), ("快捷键", timer_id, ["Menu", "k"]), ("赛程", timer_id, ["g"])]
    for title, owner, opening in dialogs:
        keys(owner, *opening)
        dialog_id = window(title)
        check(f"the keyboard opens {title}", dialog_id is not None)
        if not dialog_id:
            continue
        node = frame(app, title)
        found = controls(node, []) if node else []
        bad = unnamed(node) if node else ["not on the accessibility bus"]
        check(f"every control of {title} is named and described ({len(found)})", found and not bad, "; ".join(bad))
        # Back to the first field, which a key field once kept Escape in.
        keys(dialog_id, "Tab", "Tab", "shift+Tab", "shift+Tab", "Escape")
        closed = wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                                 capture_output=True).returncode != 0, 5)
        check(f"Escape closes {title} after a walk with Tab", closed)

    # The read-out: its value read whenever asked, its phase changes announced.
    timer_frame = frame(app, "计时器")
    readout = None
    for node in controls_or_labels(timer_frame, []):
        if node.name.startswith("正常计时"):
            readout = node
    check("the read-out is on the bus with its name", readout is not None)
    if readout is None:
        return 1
    names = []

    def heard(event):
        if event.source.name.startswith("正常计时"):
            names.append(event.source.name)

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    before = readout.queryValue().currentValue
    keys(panel_id, "s")
    from gi.repository import GLib
    GLib.timeout_add(9000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    after = readout.queryValue().currentValue
    check("the read-out's value follows the turn", before == 6 and after == 0, f"{before} then {after}")
    check("the warning and the time-up are announced, once each, and not the seconds",
          names == ["正常计时：即将结束", "正常计时：时间到"], repr(names))
    check("the program is still running", program.poll() is None)
    return 0


def controls_or_labels(node, found):
    try:
        if node.getRoleName() == "label":
            found.append(node)
        for child in node:
            if child is not None:
                controls_or_labels(child, found)
    except Exception:
        pass
    return found


if __name__ == "__main__":
    status = main()
    print(f"{passed} passed, {failed} failed")
    sys.exit(status if status == SKIP else (1 if failed or status else 0))
