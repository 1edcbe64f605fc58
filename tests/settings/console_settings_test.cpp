/*
 * Checks the OSC and message settings against a settings file in a temporary folder. It covers the
 * defaults when there is no file, a write read back through a fresh IniFile, and the defaults that
 * replace bad values.
 */
#include "settings/console_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/settings_schema.h"

namespace {

using namespace Qt::StringLiterals;

class ConsoleSettingsTest : public testing::Test {
 protected:
  QString Path() const { return dir.filePath(settings::kFileName); }
  void Put(const QByteArray& bytes) {
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
};

TEST_F(ConsoleSettingsTest, without_a_file_osc_is_off_and_messages_have_no_presets_of_the_users) {
  const IniFile ini(Path());

  const settings::OscSettings osc = settings::ReadOsc(ini);
  EXPECT_FALSE(osc.enabled);
  EXPECT_EQ(osc.port, settings::OscSettings::kDefaultPort);
  EXPECT_FALSE(osc.lan);
  EXPECT_TRUE(osc.allowed.isEmpty());
  EXPECT_EQ(settings::ReadMessage(ini), settings::MessageSettings{});
}

TEST_F(ConsoleSettingsTest, what_is_written_is_read_back) {
  IniFile ini(Path());
  // The braces fill enabled, port, lan and the allowed addresses, in that order, as the reads
  // below confirm.
  ASSERT_TRUE(settings::WriteOsc(ini, {true, 9000, true, {u"192.168.1.20"_s, u"fd00::5"_s}}));
  const settings::MessageSettings message{{u"请入座"_s, u"第二轮即将开始"_s}, 30, true, u"2026 校园辩论赛"_s};
  ASSERT_TRUE(settings::WriteMessage(ini, message));

  // A second IniFile reads the file anew, so the written values must have reached the disk and not
  // only the first object's memory.
  const IniFile again(Path());
  const settings::OscSettings osc = settings::ReadOsc(again);
  EXPECT_TRUE(osc.enabled);
  EXPECT_EQ(osc.port, 9000);
  EXPECT_TRUE(osc.lan);
  EXPECT_EQ(osc.allowed, (QStringList{u"192.168.1.20"_s, u"fd00::5"_s}));
  EXPECT_EQ(settings::ReadMessage(again), message);
}

TEST_F(ConsoleSettingsTest, bad_values_give_the_defaults_and_what_is_no_address_lets_nobody_in) {
  // enabled=yes reads as off and port 70000 lies outside the port range, so both give their
  // defaults. In the allowed list, entries that are no address are dropped and " ::1 " is trimmed.
  // A timeout of -5 becomes 0, and flash=2 reads as false even though ReadBool takes 2 as true.
  Put("[osc]\r\nenabled=yes\r\nport=70000\r\nlan=1\r\nallowed=192.168.1.20|everyone|10.0.0.300| ::1 \r\n"
      "[message]\r\ntimeout=-5\r\nflash=2\r\n");
  const IniFile ini(Path());

  const settings::OscSettings osc = settings::ReadOsc(ini);
  EXPECT_FALSE(osc.enabled);
  EXPECT_EQ(osc.port, settings::OscSettings::kDefaultPort);
  EXPECT_EQ(osc.allowed, (QStringList{u"192.168.1.20"_s, u"::1"_s}));
  const settings::MessageSettings message = settings::ReadMessage(ini);
  EXPECT_EQ(message.timeoutSeconds, 0);
  EXPECT_FALSE(message.flash);
}

}  // namespace
