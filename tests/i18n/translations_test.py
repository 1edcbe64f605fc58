#!/usr/bin/env python3
"""Walks the Linguist files: every text has its translation, the English one
holds no Chinese, and none is left unfinished or empty."""
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TRANSLATIONS = ROOT / "translations"
TRANSLATED_SOURCES = [ROOT / "src"]
LUPDATE = Path("/usr/lib/qt6/bin/lupdate")
LATIN_WORD = re.compile(r"[A-Za-z]{2,}")
# Placeholders, accelerators, addresses, options, paths and HTML entities.
NOT_WORDS = re.compile(r"%L?\d+|%n|&(?=\w)|&\w+;|\S+\.(?:example|com|org|net|cn|local|ini|json|csv|pdf|wav|mid)\S*"
                       r"|\w+://\S+|--[\w-]+|/[\w/.-]+")
# Names a Chinese interface writes in Latin letters as they are.
LATIN_NAMES = {"Toastmasters", "English", "Qt", "Linux", "Chromium", "IPv", "Tab", "Esc", "Ctrl", "Alt", "Shift",
               "Meta", "ms", "Win"}
CJK = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")


def messages(ts):
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


class TranslationFiles(unittest.TestCase):
    def test_english_file_is_there(self):
        self.assertTrue((TRANSLATIONS / "jsq_en.ts").is_file())

    def test_every_text_translated(self):
        for ts in sorted(TRANSLATIONS.glob("*.ts")):
            for context, message in messages(ts):
                source = message.findtext("source")
                translation = message.find("translation")
                with self.subTest(file=ts.name, context=context, source=source):
                    self.assertIsNotNone(translation)
                    self.assertNotIn(translation.get("type"), ("unfinished", "vanished", "obsolete"))
                    self.assertTrue((translation.text or "").strip())

    def test_no_text_in_the_sources_missing(self):
        # lupdate over the sources adds any text marked since the file was
        # last brought up to date, unfinished.
        with tempfile.TemporaryDirectory() as folder:
            ts = Path(folder) / "jsq_en.ts"
            shutil.copy(TRANSLATIONS / "jsq_en.ts", ts)
            subprocess.run([str(LUPDATE), *map(str, TRANSLATED_SOURCES), "-ts", str(ts), "-no-obsolete",
                            "-locations", "none", "-target-language", "en", "-silent"], check=True)
            missing = [m.findtext("source") for _, m in messages(ts)
                       if m.find("translation").get("type") == "unfinished"]
            self.assertEqual(missing, [])

    def test_english_has_no_chinese(self):
        for context, message in messages(TRANSLATIONS / "jsq_en.ts"):
            text = message.findtext("translation") or ""
            with self.subTest(context=context, source=message.findtext("source")):
                self.assertIsNone(CJK.search(text), text)

    def test_chinese_interface_has_no_english(self):
        # The source texts are what a Chinese system shows. Latin letters stay
        # there only as names: acronyms, keys, file keys and values the
        # English text names the same way, beside Chinese words.
        for context, message in messages(TRANSLATIONS / "jsq_en.ts"):
            source, text = message.findtext("source"), message.findtext("translation") or ""
            bare = NOT_WORDS.sub("", source)
            words = [w for w in LATIN_WORD.findall(bare) if w not in LATIN_NAMES and not w.isupper()]
            with self.subTest(context=context, source=source):
                self.assertEqual([w for w in words if not re.search(rf"\b{w}", text)], [])
                if words:
                    self.assertRegex(bare, CJK)

    def test_english_keeps_each_accelerator(self):
        # A caption's "&" letter is pressed from the keyboard: the English
        # caption marks one too, so no button loses its key.
        for context, message in messages(TRANSLATIONS / "jsq_en.ts"):
            source, text = message.findtext("source"), message.findtext("translation") or ""
            with self.subTest(context=context, source=source):
                self.assertEqual("&" in source.replace("&&", ""), "&" in text.replace("&&", ""))


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
