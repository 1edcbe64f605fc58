/*
 * Checks clicker_keys, which turns evdev key codes into names a person reads, and back again.
 * Readable gives a Chinese or plain name, or evdev's own KEY_ name where there is none, and Code
 * accepts either form in any case. ReadableList and EvdevList convert a space-separated field
 * between the two forms, and keep any name that neither form knows just as it was written.
 */
#include "control/clicker_keys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ClickerKeys, NamedAsAPersonReadsThemAndReadBack) {
  struct Case {
    int code;
    const char16_t* readable;
    const char* evdev;
  };
  const Case cases[] = {
      {KEY_PAGEDOWN, u"下翻页", "KEY_PAGEDOWN"},
      {KEY_PAGEUP, u"上翻页", "KEY_PAGEUP"},
      {KEY_B, u"B", "KEY_B"},
      {KEY_DOT, u"句号", "KEY_DOT"},
      {KEY_F5, u"F5", "KEY_F5"},
      {KEY_F12, u"F12", "KEY_F12"},
      {KEY_ESC, u"Esc", "KEY_ESC"},
      {KEY_1, u"1", "KEY_1"},
      {KEY_RIGHT, u"右", "KEY_RIGHT"},
      {KEY_PLAYCD, u"KEY_PLAYCD", "KEY_PLAYCD"},  // no name of its own: evdev's
  };
  for (const Case& c : cases) {
    const QString readable = QString::fromUtf16(c.readable);
    SCOPED_TRACE(c.evdev);
    EXPECT_EQ(clicker_keys::Readable(c.code), readable);
    EXPECT_EQ(clicker_keys::Code(readable), c.code);
    // Code accepts both the readable name and the evdev name for the same key.
    EXPECT_EQ(clicker_keys::Code(QLatin1String(c.evdev)), c.code);
  }
  // As typed: any case, spaces around.
  EXPECT_EQ(clicker_keys::Code(u" esc "_s), KEY_ESC);
  EXPECT_EQ(clicker_keys::Code(u"f5"_s), KEY_F5);
  EXPECT_EQ(clicker_keys::Code(u"b"_s), KEY_B);
  // Code gives a negative value for anything unknown. That includes an evdev name without its KEY_
  // prefix, an empty string and the name of another event type.
  for (const QString& bad : {u"翻页"_s, u"PAGEDOWN"_s, u"F100"_s, u""_s, u"ABS_X"_s})
    EXPECT_LT(clicker_keys::Code(bad), 0) << bad.toStdString();
}

TEST(ClickerKeys, AFieldsListIsReadableAndTheSettingsKeepEvdevsNames) {
  EXPECT_EQ(clicker_keys::ReadableList({u"KEY_B"_s, u"KEY_DOT"_s, u"KEY_F5"_s}), u"B 句号 F5"_s);
  // Runs of spaces only separate names, and an unknown name such as key_x passes through in its
  // own case.
  EXPECT_EQ(clicker_keys::EvdevList(u"下翻页  右 key_x"_s),
            (QStringList{u"KEY_PAGEDOWN"_s, u"KEY_RIGHT"_s, u"key_x"_s}));
  // A name neither knows is shown as it was written, for the dialog to refuse.
  EXPECT_EQ(clicker_keys::ReadableList({u"KEY_NOSUCH"_s}), u"KEY_NOSUCH"_s);
}

}  // namespace
