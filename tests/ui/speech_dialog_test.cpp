/*
 * Drives the speech dialog the way a user would. Keys move its two sliders and press the listen
 * button, and the callback records what it was asked to say. The second test opens the dialog from
 * the timer window's menu and checks what reaches the ini file; the modal dialog is handled from
 * inside its own event loop by a zero-delay timer queued just before the menu item is triggered.
 */
#include "ui/speech_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "program_fixture.h"
#include "settings/ini_file.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// One call of the dialog's listen callback, kept so the test can check how many calls came and
// which values each carried.
struct Heard {
  int rate, volume;
  QString text;
};

// With the keyboard alone: the arrows move the sliders, Tab goes on to 试听,
// and 试听 says its text at the values on the sliders.
TEST(SpeechDialogTest, the_keyboard_sets_rate_and_volume_and_listening_uses_them) {
  std::vector<Heard> heard;
  SpeechDialog dialog(
      1, 80,
      [&](int rate, int volume, const QString& text) {
        heard.push_back({rate, volume, text});
      },
      nullptr);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  dialog.rate->setFocus();

  // Starting from rate 1 and volume 80, two Right presses and one Left press should give rate 3
  // and volume 79.
  QTest::keyClick(dialog.rate, Qt::Key_Right);
  QTest::keyClick(dialog.rate, Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), dialog.volume);
  QTest::keyClick(dialog.volume, Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), dialog.listenButton);
  QTest::keyClick(dialog.listenButton, Qt::Key_Space);

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(std::pair(heard[0].rate, heard[0].volume), std::pair(3, 79));
  EXPECT_FALSE(heard[0].text.isEmpty());
  EXPECT_EQ(std::pair(dialog.Rate(), dialog.Volume()), std::pair(3, 79));
}

using SpeechSettingsTest = ProgramFixture;

// Opened from the timer window's menu: Cancel keeps nothing, OK stores both.
TEST_F(SpeechSettingsTest, cancel_stores_nothing_and_ok_stores_the_rate_and_volume) {
  Put("vantorel.ini", "[speech]\r\nrate=-2\r\nvolume=70\r\n");
  Start();
  // The timer is queued before trigger() so that it fires inside the modal dialog's event loop. It
  // first checks that the dialog opened at the stored -2 and 70, and it acts only on a
  // SpeechDialog that is the active modal widget.
  const auto choose = [this](int rate, int volume, bool ok) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<SpeechDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      EXPECT_EQ(std::pair(dialog->Rate(), dialog->Volume()), std::pair(-2, 70));
      dialog->rate->setValue(rate);
      dialog->volume->setValue(volume);
      ok ? dialog->accept() : dialog->reject();
    });
    timer().SpeechSettingsItem->trigger();
  };

  choose(5, 20, false);
  EXPECT_EQ(Get("vantorel.ini"), QByteArray("[speech]\r\nrate=-2\r\nvolume=70\r\n"));

  choose(5, 20, true);
  const IniFile stored(dir.filePath(u"vantorel.ini"_s));
  EXPECT_EQ(stored.ReadInteger(u"speech"_s, u"rate"_s, 0), 5);
  EXPECT_EQ(stored.ReadInteger(u"speech"_s, u"volume"_s, 0), 20);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
