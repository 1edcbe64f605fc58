#!/usr/bin/env python3
"""jsq --help as a user meets it: in the interface's language (the stored
choice, else LANG), naming every option, and every option it names told in
both manual pages.
    help_test.py JSQ MANUAL_FOLDER"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

JSQ = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else None
MANUALS = Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else None
CJK = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")
# An option as --help lists it, at the start of its line.
OPTION = re.compile(r"^  (-\w)?(?:, )?(--[\w-]+)?", re.MULTILINE)
# Options the help must hold whatever else it lists.
KNOWN = {"-h", "--help", "-v", "--version", "--stage-port", "--overview", "--everyone", "--message", "--poi",
         "--blackout", "--start", "--switch"}


def run(*arguments, lang="C.UTF-8", stored=None):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env["LANG"] = lang
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    # A program not installed keeps its settings beside itself: a link to it
    # in a fresh folder reads only the choice written there.
    with tempfile.TemporaryDirectory(dir=JSQ.parent) as folder:
        env["XDG_CONFIG_HOME"] = folder
        program = Path(folder) / "jsq"
        try:
            os.link(JSQ, program)
        except OSError:
            shutil.copy(JSQ, program)
        if stored:
            Path(folder, "vantorel.ini").write_bytes(b"[interface]\r\nlanguage=%s\r\n" % stored.encode())
        done = subprocess.run([str(program), *arguments], env=env, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def options(help_text):
    found = set()
    for short, long in OPTION.findall(help_text):
        found.update(o for o in (short, long) if o)
    return found


class Help(unittest.TestCase):
    def test_language_follows_the_stored_choice_else_lang(self):
        chinese = run("--help", lang="zh_CN.UTF-8")[1]
        self.assertTrue(chinese.startswith("用法：jsq [选项]\n"), chinese)
        self.assertTrue(KNOWN <= options(chinese), KNOWN - options(chinese))
        cases = [
            # (LANG, stored choice, Chinese?)
            ("zh_CN.UTF-8", None, True),
            ("zh_TW.UTF-8", None, True),
            ("C", None, True),
            ("C.UTF-8", None, True),
            ("en_US.UTF-8", None, False),
            ("de_DE.UTF-8", None, False),
            ("zh_CN.UTF-8", "en", False),
            ("en_US.UTF-8", "zh", True),
            ("en_GB.UTF-8", "system", False),
        ]
        for lang, stored, expect_chinese in cases:
            with self.subTest(lang=lang, stored=stored):
                status, out, err = run("--help", lang=lang, stored=stored)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(options(out), options(chinese))
                if expect_chinese:
                    self.assertEqual(out, chinese)
                else:
                    self.assertTrue(out.startswith("Usage: jsq [options]\n"), out)
                    self.assertIsNone(CJK.search(out), out)

    def test_errors_speak_the_language_too(self):
        cases = [
            (("--nope",), "en_US.UTF-8", 2, "Unknown option: nope"),
            (("--nope",), "zh_CN.UTF-8", 2, "未知的选项：nope"),
            (("--stage-port", "0"), "en_US.UTF-8", 2, "--stage-port needs a port from 1 to 65535"),
            (("--start", "--stop"), "en_US.UTF-8", 2, "Give one command at a time."),
            (("--start", "--everyone"), "en_US.UTF-8", 2, "--everyone goes with --message."),
            (("--message", "a\nb"), "en_US.UTF-8", 2, "control characters"),
            (("--start",), "en_US.UTF-8", 1, "Lantuo Timer is not running for the settings folder"),
            (("--start",), "zh_CN.UTF-8", 1, "没有正在运行的岚拓计时软件"),
        ]
        for arguments, lang, expected, says in cases:
            with self.subTest(arguments=arguments, lang=lang):
                status, out, err = run(*arguments, lang=lang)
                self.assertEqual(status, expected)
                self.assertIn(says, err)
                if lang.startswith("en"):
                    # The settings folder's name aside, which the user's system chose.
                    self.assertIsNone(CJK.search(err), err)

    def test_every_option_is_in_both_manual_pages(self):
        listed = options(run("--help", lang="en_US.UTF-8")[1])
        self.assertTrue(KNOWN <= listed)
        for page in ("jsq.1", "jsq.zh_CN.1"):
            text = (MANUALS / page).read_text()
            for option in sorted(listed):
                with self.subTest(page=page, option=option):
                    # groff writes a hyphen as \-; a whole word, so --start does not pass for --start-pause.
                    pattern = re.escape(option.replace("-", "\\-")) + r"(?!\\-|\w)"
                    self.assertIsNotNone(re.search(pattern, text), f"{option} is not in {page}")


if __name__ == "__main__":
    sys.exit(0 if unittest.main(argv=sys.argv[:1], exit=False).result.wasSuccessful() else 1)
