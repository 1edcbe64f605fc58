/*
 * Tests program start and shutdown through ProgramFixture. Put writes vantorel.ini or postini.ini
 * into the fixture's folder before Start builds the windows, and the tests then read window
 * places, dialog fields and the main timer's state. Shutdown saves run through panel().close() or
 * program->FormClose(), whose result says whether writing worked; messages meant for the user
 * gather in errors. IniFile's ObserveReads and ObserveSaves hooks count reads and replacements per
 * file name, and each test resets them with an empty function before its map goes out of scope.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <map>

#include "designer/alignment.h"
#include "program_fixture.h"
#include "settings/ini_file.h"
#include "settings/settings_schema.h"

namespace {

using StartupTest = ProgramFixture;

TEST_F(StartupTest, without_files_the_windows_take_their_default_places_and_the_options_their_defaults) {
  Start();

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // With no files, the panel's frame ends at the primary screen's bottom-right corner, and the
  // timer sits at the origin at 165 by 339.
  EXPECT_EQ(panel().frameGeometry().bottomRight(), screen.bottomRight());
  EXPECT_EQ(timer().pos(), QPoint(0, 0));
  EXPECT_EQ(timer().size(), QSize(165, 339));
  EXPECT_EQ(setup().Options().sound1, QStringLiteral("sound/vantorel.wav"));
  EXPECT_EQ(setup().Options().tmd, 200);
  // No stored end time, so the timer counts to zero seconds.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 0);
}

TEST_F(StartupTest, the_date_line_shows_the_date_without_leading_zeros) {
  // Month and day are written without padding: 2006, 1, 9 gives 2006年1月9日.
  clock.SetDate(2006, 1, 9);
  Start();
  EXPECT_EQ(timer().cxlabel1->text(), QStringLiteral("2006年1月9日"));
  // The date changes after start, and only Cancel's rewrite makes the new date show.
  clock.SetDate(2026, 12, 31);
  setup().FlatButton1Click();  // Cancel writes the date line again
  EXPECT_EQ(timer().cxlabel1->text(), QStringLiteral("2026年12月31日"));
}

TEST_F(StartupTest, stored_options_reach_the_dialog_and_the_main_timer) {
  Put("vantorel.ini", "[info]\r\nbzh=25\r\nbzm=5\r\njsfs=2\r\ncs=1\r\ncsxz=1\r\nbjjsm=30\r\n");

  Start();

  EXPECT_EQ(setup().bzh->text(), QStringLiteral("25"));
  EXPECT_EQ(timer().dxfTimer1->EndHour(), 0);  // 25 hours are refused
  // bzm=5 still reaches the timer even though bzh was refused.
  EXPECT_EQ(timer().dxfTimer1->EndMin(), 5);
  // jsfs=2 checks the second radio button and makes the timer count forward; jsfs=1, in the next
  // test, checks the first and counts back.
  EXPECT_TRUE(setup().FlatRadioButton2->isChecked());
  EXPECT_EQ(timer().dxfTimer1->IncrementStyle(), isForward);
  // cs=1 enables both csxz and bjjsm, and bjjsm=30 reaches the options.
  EXPECT_TRUE(setup().csxz->isEnabled() && setup().bjjsm->isEnabled());
  EXPECT_EQ(setup().Options().bjjsm, 30);
}

TEST_F(StartupTest, a_stored_countdown_reaches_the_read_out_once_the_end_time_is_set) {
  Put("vantorel.ini", "[info]\r\nbzm=5\r\njsfs=1\r\n");

  Start();

  EXPECT_TRUE(setup().FlatRadioButton1->isChecked());
  EXPECT_EQ(timer().dxfTimer1->IncrementStyle(), isBack);
  // Counting back, the readout starts from the end time, so bzm=5 shows 00:05:00.
  EXPECT_EQ(timer().dxfTimer1->ReadoutText(), QStringLiteral("00:05:00"));
}

TEST_F(StartupTest, a_kept_maximised_layout_comes_back_in_full_screen_with_fonts_and_element_layout) {
  Put("vantorel.ini",
      "[info]\r\nbcbj=1\r\n[form]\r\nftimer_max=1\r\nfmain_l=10\r\nfmain_t=20\r\n"
      "dxftimer1_font=Tahoma\r\ndxftimer1_size=20\r\n");
  Put("postini.ini", "[Ftimer]\r\ndxfTimer1.Top=120\r\n");

  Start();

  // bcbj=1 asked for the layout to be kept, which is what lets the [form] values and postini.ini
  // take effect.
  EXPECT_TRUE(setup().bcbj->isChecked());
  // ftimer_max=1 brings back full screen, so the panel's qp button carries the restore caption.
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::qp)->text(), TFmain::RestoreCaption());
  EXPECT_TRUE(timer().cxGroupBox1->isVisible());
  // dxftimer1_size=20 reaches the read-out's font, while dxfClock1, with nothing stored, keeps 宋体.
  EXPECT_EQ(timer().dxfTimer1->font().pointSize(), 20);
  EXPECT_EQ(timer().dxfClock1->font().family(), QStringLiteral("宋体"));
  EXPECT_EQ(timer().dxfTimer1->y(), 120);  // the layout file, loaded after the full-screen switch
}

TEST_F(StartupTest, absurd_stored_values_give_defaults_not_a_broken_window) {
  Put("vantorel.ini",
      "[info]\r\nbcbj=1\r\ntmd=-5\r\nbzm=99999999999\r\n[form]\r\nftimer_w=999999999\r\nftimer_h=-3\r\n"
      "ftimer_l=-2147483648\r\nfmain_l=0x7FFFFFFF\r\ndxfclock_size=-12\r\ncxlabel1_size=100000\r\n");

  Start();

  // The stored width, height and left are all refused, and the timer's frame takes its default
  // place and size.
  EXPECT_EQ(timer().frameGeometry(), QRect(0, 0, 173, 373));
  // However fmain_l's text is read, the panel's left edge stays at or below 32767.
  EXPECT_LE(panel().x(), 32767);
  // A negative size and one of 100000 both give 9 points.
  EXPECT_EQ(timer().dxfClock1->font().pointSize(), 9);
  EXPECT_EQ(timer().cxlabel1->font().pointSize(), 9);
  // tmd=-5 shows as 0, not the default 200 seen when there is no file.
  EXPECT_EQ(setup().tmd->text(), QStringLiteral("0"));
  EXPECT_EQ(setup().bzm->text(), QStringLiteral("0"));  // not a 32-bit number: the default
}

// Without bcbj, closing writes neither file.
TEST_F(StartupTest, the_shutdown_save_keeps_geometry_fonts_and_layout_only_when_asked) {
  Start();
  panel().close();
  EXPECT_TRUE(Get("vantorel.ini").isEmpty());
  EXPECT_TRUE(Get("postini.ini").isEmpty());

  setup().bcbj->setChecked(true);
  // The timer is moved left of the screen; the saved left below is 0 rather than -20, while the
  // top of 30 is kept.
  timer().move(-20, 30);
  timer().dxfTimer1->move(9, 170);
  EXPECT_TRUE(program->FormClose());

  const IniFile settings(dir.filePath(QStringLiteral("vantorel.ini")));
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("form"), QStringLiteral("ftimer_l"), -1), 0);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("form"), QStringLiteral("ftimer_t"), -1), 30);
  // Fonts are saved even when unchanged, so aalabel1's default font is written out.
  EXPECT_EQ(settings.ReadString(QStringLiteral("form"), QStringLiteral("aalabel1_font"), {}),
            QStringLiteral("楷体_GB2312"));
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("form"), QStringLiteral("ftimer_max"), -1), 0);
  const IniFile layout(dir.filePath(QStringLiteral("postini.ini")));
  // The element's layout goes to postini.ini, under the form's section and the element's name.
  EXPECT_EQ(layout.ReadInteger(QStringLiteral("Ftimer"), QStringLiteral("dxfTimer1.Left"), -1), 9);
}

TEST_F(StartupTest, a_shutdown_save_that_cannot_write_keeps_the_program_running) {
  Start();
  setup().bcbj->setChecked(true);
  // The folder is left readable and enterable but not writable, so the save cannot write
  // vantorel.ini.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

  EXPECT_FALSE(program->FormClose());

  // Permissions come back before the ASSERTs below, so a failing assertion cannot leave a folder
  // the fixture cannot clean up.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_EQ(errors.size(), 1u);
  // Exactly one message is raised, and it begins with "Unable to write to ".
  EXPECT_EQ(errors[0].rfind("Unable to write to ", 0), 0u);
}

TEST_F(StartupTest, settings_files_that_cannot_be_read_give_the_defaults_and_are_named_once) {
  // Three ways a settings file cannot be read: a link to /dev/zero that never ends, a folder in
  // its place, and a file one byte past IniFile::kMaxFileBytes.
  const struct {
    const char* what;
    std::function<void(const QString& path)> make;
  } cases[] = {
      {"endless", [](const QString& path) { QFile::link(QStringLiteral("/dev/zero"), path); }},
      {"a folder", [](const QString& path) { QDir().mkpath(path); }},
      {"huge",
       [](const QString& path) {
         QFile f(path);
         f.open(QIODevice::WriteOnly);
         f.resize(IniFile::kMaxFileBytes + 1);
       }},
  };
  for (const auto& c : cases) {
    for (const char* name : {"vantorel.ini", "postini.ini"}) {
      // Either name may be left over from the last case as a folder or as a file or link, so both
      // removals are tried.
      QDir(dir.filePath(QString::fromUtf8(name))).removeRecursively();
      QFile::remove(dir.filePath(QString::fromUtf8(name)));
    }
    Put("vantorel.ini", "[info]\r\nbcbj=1\r\n");
    c.make(dir.filePath(QStringLiteral("postini.ini")));
    errors.clear();
    Start();
    // Lets a queued message arrive before errors is counted.
    QCoreApplication::processEvents();
    // An unreadable postini.ini is reported once, by name, with the default-layout phrase, and the
    // element keeps its default geometry.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find("postini.ini"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("，将使用默认布局。"), std::string::npos) << errors[0];
    EXPECT_EQ(timer().dxfTimer1->geometry(), QRect(8, 168, 145, 33)) << c.what;  // the default layout

    QFile::remove(dir.filePath(QStringLiteral("vantorel.ini")));
    // Now the main settings file is the unreadable one.
    c.make(dir.filePath(QStringLiteral("vantorel.ini")));
    errors.clear();
    setup().FlatButton1Click();  // Cancel reads again, and says nothing again
    QCoreApplication::processEvents();
    EXPECT_TRUE(errors.empty()) << c.what;
    // tmd falls back to its default of 200 without a new message.
    EXPECT_EQ(setup().Options().tmd, 200) << c.what;
  }
}

TEST_F(StartupTest, each_save_replaces_each_file_once_and_a_killed_saves_leftover_goes_at_start) {
  // A leftover beside vantorel.ini, named like a save's work file, must be gone once Start has
  // run.
  Put("vantorel.ini.jsq-save-AbC123", "half a file");
  std::map<std::string, int> saves;
  IniFile::ObserveSaves([&](const QString& path) { ++saves[QFileInfo(path).fileName().toStdString()]; });
  Start();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vantorel.ini.jsq-save-AbC123"))));

  setup().bcbj->setChecked(true);
  setup().button1Click();
  // The setup dialog's button1Click replaces vantorel.ini once; FormClose then replaces it again
  // and postini.ini once, giving 2 and 1.
  EXPECT_EQ(saves, (std::map<std::string, int>{{"vantorel.ini", 1}}));
  EXPECT_TRUE(program->FormClose());
  IniFile::ObserveSaves({});
  EXPECT_EQ(saves, (std::map<std::string, int>{{"vantorel.ini", 2}, {"postini.ini", 1}}));
}

TEST_F(StartupTest, a_start_reads_each_settings_file_once) {
  Put("vantorel.ini", "[info]\r\nbcbj=1\r\nbzm=4\r\n");
  Put("postini.ini", "[Ftimer]\r\ndxfTimer1.Top=120\r\n");
  std::map<std::string, int> reads;
  IniFile::ObserveReads([&](const QString& path) { ++reads[QFileInfo(path).fileName().toStdString()]; });

  Start();
  IniFile::ObserveReads({});

  // Each file is read once, yet both reach the program: bzm=4 gives 240 seconds, and the
  // postini.ini top gives y 120.
  EXPECT_EQ(reads, (std::map<std::string, int>{{"vantorel.ini", 1}, {"postini.ini", 1}}));
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 4 * 60);
  EXPECT_EQ(timer().dxfTimer1->y(), 120);
}

}  // namespace
