/*
 * Tests the control panel of the program, which the fixture starts. It checks each button's name,
 * caption, place, icon and first enabled state, and that the timer window's copy of the buttons
 * matches. It runs each operation through Press and through mnemonic letters, checks where the
 * window is parked off screen, and checks saving settings on close. ModalOpenedBy queues a
 * zero-time callback before pressing. When the press runs a modal dialog's event loop, the
 * callback notes that dialog's name and closes it, which lets the press return.
 */
#include "ui/control_panel.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "program_fixture.h"
#include "ui/setup_dialog.h"

namespace {

using Id = PanelButtons::Id;

class ControlPanelTest : public ProgramFixture {
 protected:
  ControlPanelTest() { Start(); }

  // Buttons are looked up in the panel's group box.
  QToolButton* Button(Id id) { return panel().cxGroupBox1->Button(id); }
  bool Enabled(Id id) { return Button(id)->isEnabled(); }
  // Runs `press`, which opens a modal window; notes which one and closes it.
  QString ModalOpenedBy(const std::function<void()>& press) {
    QString opened;
    // This must be queued before pressing, because a modal dialog blocks until it is closed; the
    // zero-time timer fires inside its loop. If nothing modal opens, the result stays empty.
    QTimer::singleShot(0, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->objectName();
        modal->close();
      }
    });
    press();
    return opened;
  }
};

TEST_F(ControlPanelTest, the_buttons_have_their_captions_places_and_first_states) {
  const struct {
    Id id;
    const char16_t* name;
    const char16_t* caption;
    int left;
    bool enabled;
  } buttons[] = {
      {PanelButtons::Bstart, u"Bstart", u"开始(&S)", 16, true},
      {PanelButtons::Bpause, u"Bpause", u"暂停(&P)", 72, false},
      {PanelButtons::Bstop, u"Bstop", u"停止(&S)", 128, false},
      {PanelButtons::Breset, u"Breset", u"复位(&W)", 184, false},
      {PanelButtons::Brefresh, u"Brefresh", u"刷新(&R)", 240, true},
      {PanelButtons::Bsetup, u"Bsetup", u"设置(&T)", 297, true},
      {PanelButtons::Babout, u"Babout", u" 关于(&A)", 354, true},
      {PanelButtons::qp, u"qp", u"全屏(&F)", 412, true},
      {PanelButtons::Bexit, u"Bexit", u" 退出(&X)", 529, true},
  };
  EXPECT_EQ(panel().windowTitle(), QStringLiteral("岚拓计时软件(控制面板)"));
  EXPECT_EQ(panel().size(), QSize(613, 100));
  EXPECT_EQ(panel().cxGroupBox1->geometry(), QRect(8, 8, 593, 81));
  EXPECT_EQ(panel().cxGroupBox1->title(), QStringLiteral("控制面板(www.lantuo.example)"));
  for (const auto& b : buttons) {
    const std::string name = QString::fromUtf16(b.name).toStdString();
    EXPECT_EQ(Button(b.id)->objectName(), QString::fromUtf16(b.name));
    EXPECT_EQ(Button(b.id)->text(), QString::fromUtf16(b.caption)) << name;
    // Every button sits at a top of 24 and is 49 × 41; only the left edge differs.
    EXPECT_EQ(Button(b.id)->geometry(), QRect(b.left, 24, 49, 41)) << name;
    EXPECT_EQ(Button(b.id)->isEnabled(), b.enabled) << name;
    // The timer window carries the same buttons, in the same enabled states.
    EXPECT_EQ(timer().cxGroupBox1->Button(b.id)->isEnabled(), b.enabled) << name;
    // One picture, at the size drawn, not every size the style has.
    const QIcon icon = Button(b.id)->icon();
    // Exactly one icon size: 16 px scaled by the device pixel ratio.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16) * panel().devicePixelRatioF()}) << name;
    EXPECT_FALSE(icon.pixmap(16).isNull()) << name;
  }
}

TEST_F(ControlPanelTest, every_button_runs_its_operation_through_press) {
  panel().Press(PanelButtons::Bstart);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  // Once running, Start is disabled while Pause and Stop are enabled.
  EXPECT_TRUE(Enabled(PanelButtons::Bpause) && Enabled(PanelButtons::Bstop) && !Enabled(PanelButtons::Bstart));

  panel().Press(PanelButtons::Bpause);
  // Pause turns into Continue, and a second press resumes.
  EXPECT_EQ(Button(PanelButtons::Bpause)->text(), QStringLiteral("继续(&C)"));
  EXPECT_FALSE(timer().dxfTimer1->Running());
  panel().Press(PanelButtons::Bpause);
  EXPECT_TRUE(timer().dxfTimer1->Running());

  panel().Press(PanelButtons::Bstop);
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_TRUE(Enabled(PanelButtons::Breset));

  panel().Press(PanelButtons::Breset);
  EXPECT_TRUE(Enabled(PanelButtons::Bstart) && !Enabled(PanelButtons::Breset));

  // The clock face is emptied so that the refresh has to load it again.
  timer().dxfClock1->SetClockFace(QImage());
  panel().Press(PanelButtons::Brefresh);
  EXPECT_FALSE(timer().dxfClock1->ClockFace().isNull());  // the face was taken again

  EXPECT_EQ(ModalOpenedBy([&] { panel().Press(PanelButtons::Bsetup); }), QStringLiteral("Fsetup"));
  EXPECT_EQ(ModalOpenedBy([&] { panel().Press(PanelButtons::Babout); }), QStringLiteral("Fabout"));
  // After both dialogs close, the timer window is still stay-on-top.
  EXPECT_EQ(timer().FormStyle(), TFtimer::fsStayOnTop);

  panel().Press(PanelButtons::qp);
  EXPECT_TRUE(panel().FullScreen());
  panel().Press(PanelButtons::qp);
  EXPECT_FALSE(panel().FullScreen());

  panel().Press(PanelButtons::Bexit);
  // Exit hides the panel.
  EXPECT_FALSE(panel().isVisible());
}

TEST(ControlPanelPlaces, off_screen_is_past_the_screens_corner_wherever_the_screen_lies) {
  // The corner point is x + width, y + height: for the screen at -1280, 200 that is 0, 920.
  EXPECT_EQ(TFmain::OffScreen(QRect(0, 0, 1920, 1080)), QPoint(1920, 1080));
  EXPECT_EQ(TFmain::OffScreen(QRect(1920, 0, 1280, 1024)), QPoint(3200, 1024));
  EXPECT_EQ(TFmain::OffScreen(QRect(-1280, 200, 1280, 720)), QPoint(0, 920));
}

TEST_F(ControlPanelTest, a_letter_presses_the_enabled_button_it_marks) {
  panel().show();
  QTest::keyClick(&panel(), Qt::Key_S);  // Start
  EXPECT_TRUE(timer().dxfTimer1->Running());
  QTest::keyClick(&panel(), Qt::Key_P);  // Pause
  EXPECT_EQ(Button(PanelButtons::Bpause)->text(), QStringLiteral("继续(&C)"));
  QTest::keyClick(&panel(), Qt::Key_C);  // Continue
  EXPECT_TRUE(timer().dxfTimer1->Running());
  // Start is now disabled, so S goes to the enabled Stop.
  QTest::keyClick(&panel(), Qt::Key_S);  // now Stop, which shares the letter
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_TRUE(Enabled(PanelButtons::Breset));
  QTest::keyClick(&panel(), Qt::Key_W);  // Reset
  EXPECT_TRUE(Enabled(PanelButtons::Bstart));
  QTest::keyClick(&panel(), Qt::Key_F);  // full screen
  EXPECT_TRUE(panel().FullScreen());
  // H leaves full screen.
  QTest::keyClick(&panel(), Qt::Key_H);  // back
  EXPECT_FALSE(panel().FullScreen());
  EXPECT_EQ(ModalOpenedBy([&] { QTest::keyClick(&panel(), Qt::Key_T); }), QStringLiteral("Fsetup"));
  EXPECT_EQ(ModalOpenedBy([&] { QTest::keyClick(&panel(), Qt::Key_A); }), QStringLiteral("Fabout"));
}

TEST_F(ControlPanelTest, a_shutdown_save_that_fails_keeps_the_panel_open_and_a_second_close_saves_all) {
  // Checking bcbj makes closing save the settings.
  setup().bcbj->setChecked(true);
  panel().show();
  // With the folder made read-only, the save fails: the close is refused, the panel stays and one
  // error is reported.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(panel().close());
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_TRUE(panel().isVisible());
  ASSERT_EQ(errors.size(), 1u);

  // Once write permission is back, the second close saves everything: keys from each window go to
  // vantorel.ini, and the read-out's place goes to postini.ini.
  EXPECT_TRUE(panel().close());
  const QByteArray settings = Get("vantorel.ini");
  for (const char* key : {"ftimer_h=", "fmain_l=", "fsetup_t=", "dxfclock_font=", "cxlabel1_size=", "ftimer_max="})
    EXPECT_TRUE(settings.contains(key)) << key;
  EXPECT_TRUE(Get("postini.ini").contains("dxfTimer1.Left="));
}

}  // namespace
