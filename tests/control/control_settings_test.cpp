/*
 * Checks how ControlSettings is read from and written to an IniFile. It covers the defaults of an
 * empty file, a write and read that must compare equal, and shortcut lines dropped because their
 * command is unknown, their keys cannot be bound or they are empty.
 */
#include "control/control_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

TEST(ControlSettings, NoneByDefaultAndTheClickersUsualKeys) {
  // An IniFile given empty contents yields the defaults: no shortcuts, clicker off and one key
  // each for next and stop.
  const ControlSettings c = ReadControl(IniFile(u"vantorel.ini"_s, QByteArray()));
  EXPECT_TRUE(c.shortcuts.empty());
  EXPECT_FALSE(c.clickerOn);
  EXPECT_EQ(c.clickerKeys.at(u"next"_s), QStringList{u"KEY_PAGEDOWN"_s});
  EXPECT_EQ(c.clickerKeys.at(u"stop"_s), QStringList{u"KEY_ESC"_s});
}

TEST(ControlSettings, WrittenAndReadBack) {
  const QString path = QDir::temp().filePath(u"control_settings_test.ini"_s);
  QFile::remove(path);
  ControlSettings c;
  c.shortcuts = {{u"start"_s, u"Ctrl+Alt+S"_s}, {u"switch"_s, u"F8"_s}};
  c.clickerOn = true;
  c.clickerDevice = u"Logitech USB Receiver"_s;
  c.clickerKeys[u"next"_s] = {u"KEY_PAGEDOWN"_s, u"KEY_RIGHT"_s};
  // A command emptied on purpose must read back empty, not fall back to its default key.
  c.clickerKeys[u"stop"_s] = {};  // cleared by the user: stays cleared
  IniFile ini(path);
  ASSERT_TRUE(WriteControl(ini, c));
  EXPECT_EQ(ReadControl(IniFile(path)), c);
  QFile::remove(path);
}

TEST(ControlSettings, ACombinationNoPathCanBindIsNoShortcut) {
  const ControlSettings c = ReadControl(
      IniFile(u"vantorel.ini"_s, "[shortcuts]\r\nstart=Hyper+Q\r\nstop=ctrl+alt+t\r\nnosuch=Ctrl+A\r\npause=\r\n"));
  // Only stop survives, with its key text normalised from ctrl+alt+t to Ctrl+Alt+T.
  EXPECT_EQ(c.shortcuts, (std::map<QString, QString>{{u"stop"_s, u"Ctrl+Alt+T"_s}}));
}

}  // namespace
