#!/usr/bin/python3
"""The program on an English system, read over AT-SPI as a screen reader
reads it: every name and description in the control panel, the timer window,
the setup dialog and Qt's own file dialog opened from it is English, with no
Chinese left; Qt's buttons say OK, Open and Cancel.

    english_atspi_test.py PROGRAM_DIR
"""
import os
import re
import sys

import atspi_test as a

CHINESE = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")


def nodes(node, found):
    try:
        found.append(node)
        for child in node:
            if child is not None:
                nodes(child, found)
    except Exception:
        pass
    return found


def chinese_in(frame_node):
    """Names and descriptions holding Chinese; what fields hold is the user's."""
    bad = []
    for n in nodes(frame_node, []):
        for text in (n.name, n.description):
            if CHINESE.search(text or ""):
                bad.append(f"{n.getRoleName()} {text!r}")
    return bad


def button_names(frame_node):
    return {n.name for n in nodes(frame_node, []) if n.getRoleName() == "push button"}


def run(pyatspi):
    panel_id, timer_id = a.window("Lantuo Timer \\(control panel\\)"), a.window("Timer")
    a.check("on an English system the windows' captions are English", panel_id and timer_id)
    if not (panel_id and timer_id):
        return 1
    desktop = pyatspi.Registry.getDesktop(0)
    app = a.wait_for(lambda: next((x for x in desktop if x is not None and x.name.endswith("jsq")), None), 10)
    a.check("the program is on the accessibility bus", app is not None)
    if app is None:
        return 1
    for title in ("Lantuo Timer (control panel)", "Timer"):
        node = a.frame(app, title)
        bad = chinese_in(node) if node else ["no window"]
        a.check(f"{title} says nothing in Chinese", not bad, "; ".join(bad))

    a.keys(panel_id, "alt+t")
    setup_id = a.window("Setup")
    setup = a.frame(app, "Setup") if setup_id else None
    a.check("the panel's Setup opens the setup dialog", setup is not None)
    if setup is None:
        return 1
    bad = chinese_in(setup)
    a.check("the setup dialog says nothing in Chinese", not bad, "; ".join(bad))
    a.check("its buttons are OK and Cancel", {"OK", "Cancel"} <= button_names(setup), repr(button_names(setup)))

    # Qt's own file dialog, from the warning sound's "..." by the keyboard.
    pick = next((n for n in nodes(setup, []) if n.name == "Choose the warning sound"), None)
    a.check("the warning sound's button is named", pick is not None)
    if pick is None:
        return 1
    pick.queryComponent().grabFocus()
    a.keys(setup_id, "space")
    files_id = a.window("Choose a sound")
    files = a.frame(app, "Choose a sound") if files_id else None
    a.check("it opens Qt's file dialog with an English caption", files is not None)
    if files is None:
        return 1
    bad = chinese_in(files)
    a.check("Qt's file dialog says nothing in Chinese", not bad, "; ".join(bad))
    a.check("its buttons are Open and Cancel", {"Open", "Cancel"} <= button_names(files), repr(button_names(files)))
    a.keys(files_id, "Escape")
    a.keys(setup_id, "Escape")
    return 0


def main():
    # An English system: no other language setting may say otherwise.
    english = {k: None for k in os.environ if k.startswith("LC_")}
    english.update(LANGUAGE=None, LANG="en_US.UTF-8")
    return a.with_program(sys.argv[1], None, english, lambda pyatspi, program: run(pyatspi))


if __name__ == "__main__":
    status = main()
    print(f"{a.passed} passed, {a.failed} failed")
    sys.exit(status if status == a.SKIP else (1 if a.failed or status else 0))
