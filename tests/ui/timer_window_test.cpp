/*
 * Exercises the timer window through the program fixture, started afresh for each test. The tests
 * reach the window by mouse clicks routed through the window system, by key clicks and by calling
 * its command handlers directly. They then check its menus, design mode, the painting of the clock
 * face, font choice, layout and full screen. The panel's buttons appear both on the panel and as a
 * copy in the timer window, and several checks confirm that the two stay in step.
 */
#include "ui/timer_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "program_fixture.h"
#include "timing/colors.h"

namespace {

class TimerWindowTest : public ProgramFixture {
 protected:
  TimerWindowTest() { Start(); }

  // The menu a right-click of the mouse at the middle of `element` opens,
  // through the window system's events; the menu is closed again.
  QMenu* RightClickOn(QWidget* element) {
    // The click point is the element's centre in the timer window's coordinates. The click goes to
    // the window handle, so the window system's own hit-testing picks the widget and therefore the
    // menu.
    const QPoint at = element->mapTo(&timer(), element->rect().center());
    QTest::mouseClick(timer().windowHandle(), Qt::RightButton, {}, at);
    // A right-click that opens no popup yields null; an opened menu is closed so the next click
    // starts clean.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu) menu->close();
    return menu;
  }
};

TEST_F(TimerWindowTest, before_design_mode_a_right_click_on_a_read_out_offers_its_font_elsewhere_the_window_menu) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&timer()));
  EXPECT_EQ(RightClickOn(timer().dxfTimer1), timer().PopupMenu2);
  EXPECT_EQ(RightClickOn(timer().dxfClock1), timer().PopupMenu3);
  EXPECT_EQ(RightClickOn(timer().cxlabel1), timer().PopupMenu4);
  timer().dxfTimer2->show();
  EXPECT_EQ(RightClickOn(timer().dxfTimer2), timer().PopupMenu5);
  timer().dxfTimer2->hide();
  // Once hidden, dxfTimer2 no longer takes the click, and the background's menu answers instead.
  EXPECT_EQ(RightClickOn(timer().dxfTimer2), timer().PopupMenu4);  // hidden: the background's
  EXPECT_TRUE(timer().MenuItem3->isEnabled());
  EXPECT_FALSE(timer().D1->isEnabled() || timer().N2->isEnabled() || timer().R1->isEnabled());
}

TEST_F(TimerWindowTest, design_mode_shows_every_element_and_leaving_it_takes_the_menus_away) {
  // MenuItem3Click enters design mode and D1Click leaves it. Each one switches the caption, the
  // visibility of AALabel1 and dxfTimer2, the designer's active state and which menu items are
  // enabled.
  timer().MenuItem3Click();

  EXPECT_TRUE(timer().DesignMode());
  EXPECT_EQ(timer().windowTitle(), TFtimer::kDesignCaption);
  EXPECT_TRUE(timer().AALabel1->isVisible());
  EXPECT_EQ(timer().AALabel1->text(), QStringLiteral("提示信息!"));
  EXPECT_TRUE(timer().dxfTimer2->isVisible());
  EXPECT_TRUE(timer().dxfDesigner1->Active());
  EXPECT_FALSE(timer().MenuItem3->isEnabled());
  EXPECT_TRUE(timer().N2->isEnabled() && timer().R1->isEnabled());

  timer().D1Click();

  EXPECT_FALSE(timer().DesignMode());
  EXPECT_EQ(timer().windowTitle(), TFtimer::kCaption);
  EXPECT_FALSE(timer().AALabel1->isVisible());
  EXPECT_FALSE(timer().dxfTimer2->isVisible());
  EXPECT_FALSE(timer().dxfDesigner1->Active());
  // After design mode the read-outs no longer offer their font menus; right-clicking them opens
  // PopupMenu4.
  for (QWidget* element : {static_cast<QWidget*>(timer().dxfClock1), static_cast<QWidget*>(timer().dxfTimer1)})
    EXPECT_EQ(RightClickOn(element), timer().PopupMenu4) << element->objectName().toStdString();
}

TEST_F(TimerWindowTest, starting_a_turn_leaves_design_mode_first) {
  timer().MenuItem3Click();

  // Pressing the copied Start must end design mode before the turn begins, and must disable Start
  // on both the panel and its copy.
  timer().cxGroupBox1->Button(PanelButtons::Bstart)->click();  // the copy presses the panel's Start

  EXPECT_FALSE(timer().DesignMode());
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_FALSE(panel().cxGroupBox1->Button(PanelButtons::Bstart)->isEnabled());
  EXPECT_FALSE(timer().cxGroupBox1->Button(PanelButtons::Bstart)->isEnabled());
}

TEST_F(TimerWindowTest, the_clock_face_is_the_background_behind_the_clock) {
  timer().FormPaint();

  // The centre pixel of the 145 by 145 face must be clearly bluer than red, so the face shows the
  // window background rather than the clock's own colour.
  const QImage& face = timer().dxfClock1->ClockFace();
  ASSERT_EQ(face.size(), QSize(145, 145));
  // The background's light blue, not the clock's silver.
  const QColor c = face.pixelColor(70, 70);
  EXPECT_GT(c.blue(), c.red() + 10) << c.name().toStdString();

  // An element dragged over the clock's place shows in the face.
  timer().dxfTimer1->move(8, 60);
  timer().FormPaint();
  EXPECT_EQ(timer().dxfClock1->ClockFace().pixelColor(70, 60 - 8 + 16), ColorFromBgr(0x808080));
}

TEST_F(TimerWindowTest, a_font_command_applies_a_confirmed_font_and_colour_and_always_restores_stay_on_top) {
  const QFont before = timer().dxfTimer1->font();
  std::vector<TFtimer::TFormStyle> styleDuringDialog;
  std::vector<QRgb> offered;
  std::optional<FontChoice> answer;
  // The stub takes the place of the font dialog. It records the window style during each call and
  // the colour offered, then returns whatever answer holds, so nullopt means cancelled.
  timer().SetFontChooser([&](const FontChoice& current, QWidget*) {
    styleDuringDialog.push_back(timer().FormStyle());
    offered.push_back(current.colour.rgb());
    return answer;
  });

  timer().MenuItem1Click();  // cancelled
  EXPECT_EQ(timer().dxfTimer1->font(), before);
  EXPECT_EQ(timer().FormStyle(), TFtimer::fsStayOnTop);

  answer = FontChoice{QFont(QStringLiteral("楷体_GB2312"), 20), QColor(Qt::red)};
  timer().R1Click();
  EXPECT_EQ(timer().cxlabel1->font().family(), QStringLiteral("楷体_GB2312"));
  EXPECT_EQ(timer().cxlabel1->font().pointSize(), 20);
  EXPECT_EQ(timer().cxlabel1->palette().color(QPalette::WindowText), QColor(Qt::red));
  timer().F1Click();
  EXPECT_EQ(timer().dxfTimer2->FontColor(), 0x0000FFu);  // red as 0x00BBGGRR

  // One offered colour per command, in the order MenuItem1, R1, F1. During each dialog the window
  // was fsNormal, and afterwards stay-on-top came back.
  EXPECT_EQ(offered, (std::vector<QRgb>{0xFFF0CAA6, 0xFF000000, 0xFFFF0000}));  // 0x00A6CAF0 stored
  EXPECT_EQ(styleDuringDialog, (std::vector{TFtimer::fsNormal, TFtimer::fsNormal, TFtimer::fsNormal}));
  EXPECT_EQ(timer().FormStyle(), TFtimer::fsStayOnTop);
}

TEST_F(TimerWindowTest, the_default_texts_show_whole_in_the_default_layout) {
  const QFontMetrics prompt(timer().AALabel1->font());
  // Each default prompt text must fit within AALabel1's width in its own font, and the label must
  // lie inside the dock panel.
  for (const QString& text : {setup().Options().bjtsz, setup().Options().sjdtsz, setup().Options().csjsz})
    EXPECT_LE(prompt.horizontalAdvance(text), timer().AALabel1->width()) << text.toStdString();
  EXPECT_GE(timer().AALabel1->x(), 0);
  EXPECT_LE(timer().AALabel1->geometry().right(), timer().dxDockPanel1->width() - 1);
  EXPECT_LE(QFontMetrics(timer().cxlabel1->font()).horizontalAdvance(QStringLiteral("2026年12月31日")),
            timer().cxlabel1->width());
}

TEST_F(TimerWindowTest, full_screen_moves_the_panel_off_the_screen_and_back) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  panel().move(100, 100);

  panel().qpClick();

  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::qp)->text(), TFmain::RestoreCaption());
  EXPECT_EQ(timer().cxGroupBox1->Button(PanelButtons::qp)->text(), TFmain::RestoreCaption());
  EXPECT_TRUE(timer().cxGroupBox1->isVisible());
  QApplication::processEvents();
  const QRect copy = timer().cxGroupBox1->geometry();
  // In full screen the copied buttons sit 5 pixels from the dock panel's right edge and 7 from its
  // bottom, and the panel is moved to the screen's far corner. The clock and the date label are
  // centred: for a dock panel 1025 wide, middle is (1025 - 145) / 2 = 440.
  EXPECT_EQ(timer().dxDockPanel1->width() - 1 - copy.right(), 5);
  EXPECT_EQ(timer().dxDockPanel1->height() - 1 - copy.bottom(), 7);
  EXPECT_EQ(panel().pos(), QPoint(screen.width(), screen.height()));
  const int middle = (timer().dxDockPanel1->width() - 145) / 2;
  EXPECT_EQ(timer().dxfClock1->x(), middle);
  EXPECT_EQ(timer().cxlabel1->x(), middle);
  EXPECT_EQ(timer().AALabel1->geometry().center().x(), timer().dxfClock1->geometry().center().x());

  timer().cxGroupBox1->Button(PanelButtons::qp)->click();  // back, from the copy

  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::qp)->text(), TFmain::FullScreenCaption());
  EXPECT_FALSE(timer().cxGroupBox1->isVisible());
  // Restoring puts the panel's frame in the screen's bottom-right corner, not back at 100,100
  // where it started.
  EXPECT_EQ(panel().frameGeometry().bottomRight(), screen.bottomRight());
  QApplication::processEvents();
  EXPECT_EQ(timer().dxfClock1->x(), (timer().dxDockPanel1->width() - 145) / 2);
}

}  // namespace

namespace {

TEST_F(TimerWindowTest, the_panels_letters_drive_the_turn_from_the_timer_window_too) {
  // With bzm set to 5, single letter keys sent to the timer window act like the panel's buttons
  // even while the copy is hidden. S starts and later stops the turn, P pauses, C continues, W
  // leaves the elapsed time at 0, and F and H enter and leave full screen.
  setup().bzm->setText(QStringLiteral("5"));
  ASSERT_FALSE(timer().cxGroupBox1->isVisible());

  QTest::keyClick(&timer(), Qt::Key_S);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  QTest::keyClick(&timer(), Qt::Key_P);
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::ContinueCaption());
  QTest::keyClick(&timer(), Qt::Key_C);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  QTest::keyClick(&timer(), Qt::Key_S);  // stops it
  EXPECT_FALSE(timer().dxfTimer1->Running());
  QTest::keyClick(&timer(), Qt::Key_W);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 0);

  QTest::keyClick(&timer(), Qt::Key_X);  // exit only where its button shows
  EXPECT_TRUE(panel().isVisible());
  QTest::keyClick(&timer(), Qt::Key_F);
  EXPECT_TRUE(panel().FullScreen());
  QTest::keyClick(&timer(), Qt::Key_H);
  EXPECT_FALSE(panel().FullScreen());
}

}  // namespace
