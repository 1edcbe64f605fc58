/*
 * Checks the settings schema over a file in a temporary folder. It covers the key tables and their
 * order, and how ReadInfo fills TimingOptions with defaults, checked choices and bounded numbers.
 * It also covers how WriteInfo lays out a new info section and how the form and remote sections
 * round-trip. Reads take an IniFile, writes go through it to disk, and Get shows the resulting
 * bytes.
 */
#include "settings/settings_schema.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsSchemaTest : public testing::Test {
 protected:
  QString Path() const { return dir.filePath(settings::kFileName); }
  void Put(const QByteArray& bytes) {
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Get() {
    QFile f(Path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

// The joined key names must match these lists exactly, so adding, removing or moving a key in a
// table changes the file layout and fails here.
TEST_F(SettingsSchemaTest, the_tables_list_every_key_in_the_order_they_are_written) {
  QStringList info, form;
  for (const auto& k : settings::InfoKeys()) info << k.key;
  for (const auto& k : settings::FormKeys()) form << k.key;
  EXPECT_EQ(info.join(u','), QStringLiteral("timeformat,cs,csxz,bjjsh,bjjsf,bjjsm,jsfs,jsyfs,sound1,sound2,sound3,"
                                            "bjtsz,sjdtsz,csjsz,tmd,bk,bzh,bzm,bzs,bjh,bjm,bjs,bcbj"));
  EXPECT_EQ(form.join(u','), QStringLiteral("ftimer_h,ftimer_w,ftimer_l,ftimer_t,fmain_l,fmain_t,fsetup_l,fsetup_t,"
                                            "dxfclock_font,dxfclock_size,dxftimer1_font,dxftimer1_size,"
                                            "dxftimer2_font,dxftimer2_size,aalabel1_font,aalabel1_size,"
                                            "cxlabel1_font,cxlabel1_size,ftimer_max,ftimer_present"));
}

TEST_F(SettingsSchemaTest, without_a_file_every_info_key_gives_its_default) {
  TimingOptions o;
  o.tmd = 17;
  o.jsfs = TimingOptions::CountUp;  // a choice the dialog shows stays as it is

  // With no file, ReadInfo sets every field to its default, so tmd goes from 17 to 200, but jsfs
  // keeps the value it already had.
  settings::ReadInfo(IniFile(Path()), o);

  EXPECT_EQ(o.bzh + o.bzm + o.bzs + o.bjh + o.bjm + o.bjs + o.bjjsh + o.bjjsf + o.bjjsm, 0);
  EXPECT_FALSE(o.cs || o.csxz || o.bcbj);
  EXPECT_EQ(o.tmd, 200);
  EXPECT_EQ(o.sound1, QStringLiteral("sound/vantorel.wav"));
  EXPECT_EQ(o.sound2, QStringLiteral("sound/tada.wav"));
  EXPECT_EQ(o.sound3, QStringLiteral("sound/close.wav"));
  EXPECT_EQ(o.bjtsz, QStringLiteral("注意，计时即将结束！"));
  EXPECT_EQ(o.sjdtsz, QStringLiteral("时间到了！"));
  EXPECT_EQ(o.csjsz, QStringLiteral("已达到最长超时！"));
  EXPECT_EQ(o.jsfs, TimingOptions::CountUp);
  EXPECT_EQ(o.timeformat, TimingOptions::LiquidCrystal);
}

TEST_F(SettingsSchemaTest, choices_need_exactly_1_or_2_but_the_readout_format_is_an_integer) {
  struct Case {
    const char* jsfs;
    const char* timeformat;
    TimingOptions::CountDirection direction;
    TimingOptions::ReadoutFormat format;
  } cases[] = {
      {"1", "2", TimingOptions::Countdown, TimingOptions::PlainText},
      {"01", "01", TimingOptions::CountUp, TimingOptions::LiquidCrystal},
      {"x", "0x1", TimingOptions::CountUp, TimingOptions::LiquidCrystal},
      {"2", "7", TimingOptions::CountUp, TimingOptions::PlainText},
  };
  // timeformat goes through integer parsing, so 01 and 0x1 both read as 1, LiquidCrystal, and 7
  // ends as PlainText. jsfs must be exactly 1 or 2, so 01 and x leave the preset CountUp.
  for (const Case& c : cases) {
    Put(QByteArray("[info]\r\njsfs=") + c.jsfs + "\r\ntimeformat=" + c.timeformat + "\r\n");
    TimingOptions o;
    o.jsfs = TimingOptions::CountUp;
    o.timeformat = TimingOptions::PlainText;
    settings::ReadInfo(IniFile(Path()), o);
    EXPECT_EQ(o.jsfs, c.direction) << c.jsfs;
    EXPECT_EQ(o.timeformat, c.format) << c.timeformat;
  }
}

TEST_F(SettingsSchemaTest, numbers_are_kept_in_the_bounds_of_their_fields) {
  Put("[info]\r\nbzm=75\r\nbzs=-3\r\ntmd=999\r\nbzh=-2\r\nbjh=1000\r\n");
  TimingOptions o;

  // Minutes and seconds are clamped to 0 through 59, and tmd to at most 255: bzm 75 becomes 59,
  // bzs -3 becomes 0 and tmd 999 becomes 255.
  settings::ReadInfo(IniFile(Path()), o);

  EXPECT_EQ(o.bzm, 59);
  EXPECT_EQ(o.bzs, 0);
  EXPECT_EQ(o.tmd, 255);
  EXPECT_EQ(o.bzh, -2);  // hour fields have no bounds
  EXPECT_EQ(o.bjh, 1000);
}

TEST_F(SettingsSchemaTest, the_first_confirmation_creates_the_info_section_in_table_order) {
  TimingOptions o;
  o.sound1 = QStringLiteral("sound/vantorel.wav");
  o.bjtsz = QStringLiteral("注意");
  o.bzm = 5;
  o.jsyfs = TimingOptions::Once;
  o.bk = false;
  IniFile ini(Path());

  ASSERT_TRUE(settings::WriteInfo(ini, o));

  // Splitting on LF leaves the CR on each line, and index n is the nth key of the table, so
  // lines[18] is bzm and lines[23] is the last key, bcbj.
  const QList<QByteArray> lines = Get().split('\n');
  ASSERT_EQ(lines.size(), 25);  // the header, 23 keys and the empty rest after the last break
  EXPECT_EQ(lines[0], "[info]\r");
  EXPECT_EQ(lines[1], "timeformat=1\r");
  EXPECT_EQ(lines[7], "jsfs=1\r");
  // The Once choice is stored as 2, and bk false is likewise stored as 2, not 0.
  EXPECT_EQ(lines[8], "jsyfs=2\r");
  EXPECT_EQ(lines[16], "bk=2\r");
  EXPECT_EQ(lines[18], "bzm=5\r");
  EXPECT_EQ(lines[23], "bcbj=0\r");

  TimingOptions back;
  settings::ReadInfo(ini, back);
  EXPECT_EQ(back.bzm, 5);
  EXPECT_EQ(back.jsyfs, TimingOptions::Once);
  EXPECT_FALSE(back.bk);
  EXPECT_EQ(back.bjtsz, QStringLiteral("注意"));
  // sound2 was left empty in o, and a key that is present but empty reads as empty rather than
  // falling back to the default.
  EXPECT_EQ(back.sound2, QString());  // written empty, read back empty: not the default
}

TEST_F(SettingsSchemaTest, a_read_only_folder_fails_on_the_first_key_and_writes_nothing) {
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  IniFile ini(Path());

  // With the folder read-only, WriteInfo fails on its first key, so no file is created and Error
  // carries the save's failure text.
  EXPECT_FALSE(settings::WriteInfo(ini, TimingOptions{}));

  // Write permission comes back so the temporary folder can be removed at the end.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_TRUE(ini.Error().startsWith(QStringLiteral("Unable to write to ")));
  EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(SettingsSchemaTest, form_defaults_and_absent_positions) {
  IniFile ini(Path());
  ASSERT_TRUE(ini.WriteString(settings::kForm, QStringLiteral("fmain_t"), QStringLiteral("0")));
  ASSERT_TRUE(ini.WriteString(settings::kForm, QStringLiteral("fsetup_l"), QStringLiteral("x")));
  ASSERT_TRUE(ini.Save());

  // fmain_t and fsetup_l are the only keys in the file. ftimer_h and ftimer_w come out as their
  // defaults, 373 and 173, the fonts take their default faces and sizes, and ftimer_max is 0.
  const settings::FormSettings f = settings::ReadForm(IniFile(Path()));

  EXPECT_EQ(f.ftimer_h, 373);
  EXPECT_EQ(f.ftimer_w, 173);
  // An absent or unparsable position leaves the place to the default rule,
  // which needs the window's frame; a stored 0 is a position.
  EXPECT_EQ(f.fmain_l, std::nullopt);
  EXPECT_EQ(f.fmain_t, 0);
  EXPECT_EQ(f.fsetup_l, std::nullopt);
  EXPECT_EQ(f.fsetup_t, std::nullopt);
  EXPECT_EQ(f.fonts[4].face, QStringLiteral("宋体"));
  EXPECT_EQ(f.fonts[0].size, 9);
  EXPECT_EQ(f.ftimer_max, 0);
}

TEST_F(SettingsSchemaTest, a_maximized_timer_window_is_written_with_its_edges_clamped_at_zero) {
  settings::FormSettings f;
  f.ftimer_l = -4, f.ftimer_t = -4, f.ftimer_w = 1032, f.ftimer_h = 776, f.ftimer_max = 1;
  f.fmain_l = 1024, f.fmain_t = 768;
  f.fonts[1] = {QStringLiteral("楷体_GB2312"), 20};
  IniFile ini(Path());

  // WriteForm clamps the timer window's negative edges, -4, to 0 on the way out and keeps its size
  // and maximized flag, while fmain's 1024 and 768 are written as given.
  ASSERT_TRUE(settings::WriteForm(ini, f));

  const settings::FormSettings back = settings::ReadForm(ini);
  EXPECT_EQ(back.ftimer_l, 0);
  EXPECT_EQ(back.ftimer_t, 0);
  EXPECT_EQ(back.ftimer_w, 1032);
  EXPECT_EQ(back.ftimer_h, 776);
  EXPECT_EQ(back.ftimer_max, 1);
  EXPECT_EQ(back.fmain_l, 1024);  // the control panel's position is kept unclamped
  EXPECT_EQ(back.fonts[1].face, QStringLiteral("楷体_GB2312"));
  EXPECT_EQ(back.fonts[1].size, 20);
}

}  // namespace

namespace {

TEST_F(SettingsSchemaTest, a_halls_name_key_and_list_are_read_as_written_and_anything_else_as_none) {
  settings::RemoteSettings written;
  written.hall = QStringLiteral("302 教室");
  written.tournamentMac = QByteArray(64, 'a');
  written.halls = QStringLiteral("10.0.0.2:8380\nhall-b.local:8381");
  IniFile ini(Path());
  // The MAC is written as tournamentKey=hmac: followed by its 64 characters, as keyLine checks.
  ASSERT_TRUE(settings::WriteRemote(ini, written));

  const settings::RemoteSettings read = settings::ReadRemote(IniFile(Path()));

  EXPECT_EQ(read.hall, written.hall);
  EXPECT_EQ(read.tournamentMac, written.tournamentMac);
  EXPECT_EQ(read.halls, written.halls);
  const QByteArray keyLine = "tournamentKey=hmac:" + QByteArray(64, 'a');
  EXPECT_TRUE(Get().contains(keyLine)) << Get().toStdString();

  const struct {
    QByteArray line;
    QString hall;
    QByteArray mac;
  } cases[] = {
      {"hall=\x01"
       "A\x7f\tB\r\ntournamentKey=secret",
       QStringLiteral("AB"),
       {}},
      {"tournamentKey=hmac:" + QByteArray(63, 'a'), {}, {}},
      {"tournamentKey=sha256:" + QByteArray(64, 'a'), {}, {}},
      {"hall=" + QByteArray(60, 'x'), QString(settings::RemoteSettings::kMaxHallName, u'x'), {}},
  };
  // Control bytes and the tab are dropped from hall, so the first case leaves AB. A tournamentKey
  // without the hmac: prefix, with another prefix or with only 63 characters reads as none. A
  // longer hall name is cut to kMaxHallName characters.
  for (const auto& c : cases) {
    Put("[remote]\r\n" + c.line + "\r\n");
    const settings::RemoteSettings r = settings::ReadRemote(IniFile(Path()));
    EXPECT_EQ(r.hall, c.hall) << c.line.toStdString();
    EXPECT_EQ(r.tournamentMac, c.mac) << c.line.toStdString();
  }
}

}  // namespace
