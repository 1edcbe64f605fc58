/*
 * Exercises the setup dialog against the live timer window. Each edit in the dialog is applied to
 * the main timer and window at once, and leaving a field bounds what was typed. OK (button1Click)
 * writes the options to vantorel.ini. Cancel (FlatButton1Click) reloads them from the file and
 * undoes the visit's changes. The fixture starts the program before each test, so setup() and
 * timer() are its running windows, and errors collects reported messages.
 */
#include "ui/setup_dialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "program_fixture.h"
#include "settings/settings_schema.h"

namespace {

class SetupDialogTest : public ProgramFixture {
 protected:
  SetupDialogTest() { Start(); }
  // Sends a bare FocusOut event instead of moving focus, so the field's leave handling runs
  // without the dialog being shown or active.
  void LeaveField(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field, &out);
  }
  TdxfTimer& main() { return *timer().dxfTimer1; }
};

TEST_F(SetupDialogTest, a_typed_standard_time_reaches_the_main_timer_at_once_and_is_bounded_on_leaving) {
  // Setting 7 and then 75 imitates typing digit by digit; each text reaches the timer, so EndMin
  // follows 75 even though it exceeds an hour's minutes.
  setup().bzm->setText(QStringLiteral("7"));
  setup().bzm->setText(QStringLiteral("75"));
  EXPECT_EQ(main().EndMin(), 75);

  LeaveField(setup().bzm);
  // On leaving, 75 is bounded to 59, and the bounded value is pushed to the timer as well.
  EXPECT_EQ(setup().bzm->text(), QStringLiteral("59"));
  EXPECT_EQ(main().EndMin(), 59);

  setup().bzs->setText(QStringLiteral("30"));
  // An emptied field counts as 0 for the timer, but leaving it does not rewrite the text.
  setup().bzs->clear();
  EXPECT_EQ(main().EndSec(), 0);
  LeaveField(setup().bzs);
  EXPECT_EQ(setup().bzs->text(), QString());  // no whole number: left as it is
}

TEST_F(SetupDialogTest, hours_have_no_bounds_but_the_main_timer_refuses_what_it_cannot_count) {
  // Stepping down from 0 gives -1 because the hours field has no lower bound; the timer keeps 0
  // since it cannot count negative hours.
  setup().bzh->Step(-1);
  EXPECT_EQ(setup().bzh->text(), QStringLiteral("-1"));
  EXPECT_EQ(main().EndHour(), 0);

  setup().bzh->SetValue(24);
  EXPECT_EQ(setup().bzh->text(), QStringLiteral("24"));
  // The timer refuses 24 as well and stays at its previous 0.
  EXPECT_EQ(main().EndHour(), 0);

  setup().bzh->SetValue(-1);
  setup().button1Click();
  // The file keeps the typed -1, whatever the timer accepted.
  EXPECT_EQ(IniFile(dir.filePath(QStringLiteral("vantorel.ini")))
                .ReadInteger(QStringLiteral("info"), QStringLiteral("bzh"), 0),
            -1);
}

TEST_F(SetupDialogTest, the_read_out_counts_the_chosen_way_whenever_the_standard_time_is_positive) {
  setup().FlatRadioButton1->click();  // already selected, standard time 0:0:0: no end, so it counts up
  EXPECT_EQ(main().IncrementStyle(), isForward);

  // Typed as a user does: the minutes cleared, then seconds and minutes.
  setup().bzm->setText(QStringLiteral("3"));
  // With the first radio button selected, any positive standard time makes the read-out count
  // down, and an all-zero time makes it count up again.
  EXPECT_EQ(main().IncrementStyle(), isBack);
  setup().bzm->clear();
  EXPECT_EQ(main().IncrementStyle(), isForward);
  setup().bzs->setText(QStringLiteral("30"));
  EXPECT_EQ(main().IncrementStyle(), isBack);

  // The second radio button counts up even with a positive time.
  setup().FlatRadioButton2->click();
  setup().bzm->setText(QStringLiteral("2"));
  EXPECT_EQ(main().IncrementStyle(), isForward);

  setup().FlatRadioButton1->click();
  setup().button1Click();
  // After OK with the first choice, 2 minutes 30 seconds shows as the starting read-out 00:02:30.
  EXPECT_EQ(main().IncrementStyle(), isBack);
  EXPECT_EQ(main().ReadoutText(), QStringLiteral("00:02:30"));
}

TEST_F(SetupDialogTest, overtime_boxes_enable_what_they_govern) {
  EXPECT_FALSE(setup().csxz->isEnabled());
  // cs enables csxz, and csxz in turn enables bjjsh and its label.
  setup().cs->click();
  EXPECT_TRUE(setup().csxz->isEnabled());
  setup().csxz->click();
  EXPECT_TRUE(setup().bjjsh->isEnabled() && setup().Label6->isEnabled());

  setup().cs->click();

  // Unticking cs disables csxz but keeps its tick, and Options reports both flags as they stand.
  EXPECT_FALSE(setup().csxz->isEnabled());
  EXPECT_TRUE(setup().csxz->isChecked());
  EXPECT_TRUE(setup().bjjsm->isEnabled());
  EXPECT_TRUE(setup().Options().cs == false && setup().Options().csxz);
}

TEST_F(SetupDialogTest, look_options_act_on_the_timer_window_at_once) {
  setup().FlatRadioButton8->click();
  EXPECT_TRUE(timer().windowFlags().testFlag(Qt::FramelessWindowHint));
  setup().FlatRadioButton7->click();
  EXPECT_FALSE(timer().windowFlags().testFlag(Qt::FramelessWindowHint));

  setup().FlatRadioButton6->click();
  EXPECT_EQ(timer().dxfTimer1->DisplayStyle(), tsText);
  EXPECT_EQ(timer().dxfTimer2->DisplayStyle(), tsText);

  setup().tmd->setText(QStringLiteral("100"));
  // Opacity is typed on a 0 to 255 scale, so 100 gives about 0.39.
  EXPECT_NEAR(timer().windowOpacity(), 100 / 255.0, 0.01);
  setup().tmd->setText(QStringLiteral("300"));  // limited at once
  EXPECT_NEAR(timer().windowOpacity(), 1.0, 0.01);
}

TEST_F(SetupDialogTest, no_opacity_typed_or_brought_back_by_cancel_hides_the_timer_window) {
  // A typed 0 is raised to TFtimer::kLeastAlphaBlendValue, so the window never becomes fully
  // transparent.
  const double least = TFtimer::kLeastAlphaBlendValue / 255.0;
  setup().tmd->setText(QStringLiteral("0"));
  EXPECT_NEAR(timer().windowOpacity(), least, 0.01);

  Put("vantorel.ini", "[info]\r\ntmd=0\r\n");
  setup().tmd->setText(QStringLiteral("100"));
  // Cancel reloads tmd=0 from the file, and the same floor applies.
  setup().FlatButton1Click();
  EXPECT_EQ(setup().tmd->text(), QStringLiteral("0"));
  EXPECT_NEAR(timer().windowOpacity(), least, 0.01);

  setup().button1Click();  // stored as typed
  EXPECT_TRUE(Get("vantorel.ini").contains("tmd=0"));
}

TEST_F(SetupDialogTest, every_control_has_the_dialogs_font) {
  const QWidget* panel = setup().findChild<QWidget*>(QStringLiteral("dxDockPanel1"));
  // findChildren searches recursively, so controls nested inside the dock panel are checked too.
  for (const QWidget* control : panel->findChildren<QWidget*>()) {
    EXPECT_EQ(control->font().family(), QStringLiteral("宋体")) << control->objectName().toStdString();
    EXPECT_EQ(control->font().pointSize(), 9) << control->objectName().toStdString();
  }
}

TEST_F(SetupDialogTest, enter_never_opens_the_sound_picker) {
  setup().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup()));
  // Focus starts on FlatRadioButton5 and no push button is the default, so Return has no button to
  // press.
  EXPECT_EQ(setup().focusWidget(), setup().FlatRadioButton5);
  for (QPushButton* button : setup().findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault());

  // A picker opened by mistake would block; close it and note it.
  int pickersOpened = 0;
  for (QWidget* target : std::initializer_list<QWidget*>{setup().FlatRadioButton5, setup().bjtsz, setup().FlatEdit2}) {
    // Queued before each key press, so that if Return opened a modal picker, the timer would fire
    // inside its loop, count it and close it instead of blocking the test.
    QTimer::singleShot(0, [&] {
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &setup()) {
        ++pickersOpened;
        modal->close();
      }
    });
    QTest::keyClick(target, Qt::Key_Return);
    QApplication::processEvents();
  }
  EXPECT_EQ(pickersOpened, 0);
  // The sound path is unchanged, so no picker chose anything.
  EXPECT_EQ(setup().FlatEdit1->text(), QStringLiteral("sound/vantorel.wav"));
  EXPECT_TRUE(setup().isVisible());
  setup().hide();
}

TEST_F(SetupDialogTest, ok_stores_every_option_and_reloads_the_warning_sound) {
  setup().bjtsz->setText(QStringLiteral("还剩一分钟"));
  setup().FlatRadioButton4->click();

  setup().button1Click();

  EXPECT_TRUE(errors.empty());
  const QList<QByteArray> lines = Get("vantorel.ini").split('\n');
  // Split at newlines, each line keeps its trailing \r; the count of 25 fixes the layout of what
  // is written, with bcbj at index 23.
  ASSERT_EQ(lines.size(), 25);
  EXPECT_EQ(lines.at(23), "bcbj=0\r");
  TimingOptions stored;
  settings::ReadInfo(IniFile(dir.filePath(QStringLiteral("vantorel.ini"))), stored);
  EXPECT_EQ(stored.bjtsz, QStringLiteral("还剩一分钟"));
  EXPECT_EQ(stored.jsyfs, TimingOptions::Once);
  // OK also reopens the warning sound in the timer's media player.
  EXPECT_TRUE(timer().MediaPlayer1.IsOpen());
}

TEST_F(SetupDialogTest, ok_with_a_missing_warning_sound_stores_the_options_and_reports_it) {
  setup().FlatEdit1->setText(QStringLiteral("sound/none.wav"));

  setup().button1Click();

  // A missing sound file gives exactly one error, yet the options, path included, are still
  // stored.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Couldn't open"), std::string::npos);
  EXPECT_FALSE(timer().MediaPlayer1.IsOpen());
  EXPECT_TRUE(Get("vantorel.ini").contains("sound1=sound/none.wav"));

  errors.clear();
  setup().FlatEdit1->setText(QStringLiteral("   "));  // only blanks: the sound is left alone
  setup().button1Click();
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetupDialogTest, ok_into_a_read_only_folder_fails_on_the_first_key) {
  // Write permission is restored before any assertion, so a failure cannot leave the folder
  // unwritable for the fixture.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  setup().button1Click();
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Unable to write to " + dir.filePath(QStringLiteral("vantorel.ini")).toStdString());
  EXPECT_TRUE(Get("vantorel.ini").isEmpty());
}

TEST_F(SetupDialogTest, on_a_screen_too_small_the_options_scroll_and_ok_and_cancel_stay_in_reach) {
  // A 1366 x 728 area has room for the designed 524 x 513 dialog, so it does not scroll and OK
  // sits at its designed position.
  setup().FitInto(QRect(0, 0, 1366, 728));  // room enough: as designed
  EXPECT_FALSE(setup().Scrolls());
  EXPECT_EQ(setup().size(), QSize(524, 513));
  EXPECT_EQ(setup().button1->pos(), QPoint(360, 480));

  // 1366 x 768 at 150 %, less a task bar.
  const QRect small(0, 0, 911, 480);
  setup().FitInto(small);

  ASSERT_TRUE(setup().Scrolls());
  setup().show();
  // On the 480-high area the dialog's height must be at most 440.
  EXPECT_LE(setup().height() + 40, small.height());
  // OK, Cancel and bcbj, mapped into the dialog's coordinates, must lie wholly inside it.
  for (QWidget* w : std::initializer_list<QWidget*>{setup().button1, setup().FlatButton1, setup().bcbj}) {
    const QRect inDialog(w->mapTo(&setup(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(setup().rect().contains(inDialog)) << w->objectName().toStdString();
  }
  auto* area = setup().findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
  // After scrolling to csjsz, the field must be wholly within the viewport.
  area->ensureWidgetVisible(setup().csjsz);
  EXPECT_TRUE(area->viewport()->rect().contains(
      QRect(setup().csjsz->mapTo(area->viewport(), QPoint(0, 0)), setup().csjsz->size())));

  setup().bjtsz->setText(QStringLiteral("还剩一分钟"));
  setup().button1->click();  // still the dialog's OK
  EXPECT_TRUE(Get("vantorel.ini").contains("bjtsz="));
  EXPECT_FALSE(setup().isVisible());
}

TEST_F(SetupDialogTest, cancel_brings_back_what_is_stored_and_undoes_the_whole_visit) {
  Put("vantorel.ini", "[info]\r\ntmd=200\r\n");
  setup().show();
  setup().FlatRadioButton8->click();  // 不要: the frame goes at once
  setup().FlatRadioButton6->click();
  setup().FlatRadioButton4->click();
  setup().bjtsz->setText(QStringLiteral("还剩一分钟"));
  setup().tmd->setText(QStringLiteral("100"));

  setup().FlatButton1Click();  // none of those keys but tmd is stored

  EXPECT_FALSE(setup().isVisible());
  EXPECT_TRUE(setup().FlatRadioButton7->isChecked());
  EXPECT_FALSE(timer().windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(setup().FlatRadioButton5->isChecked());
  EXPECT_EQ(timer().dxfTimer1->DisplayStyle(), tsIndicator);
  EXPECT_EQ(setup().Options().jsyfs, TimingOptions::Continuous);
  // The warning text returns to its default because the file has no bjtsz.
  EXPECT_EQ(setup().bjtsz->text(), QStringLiteral("注意，计时即将结束！"));
  EXPECT_EQ(setup().tmd->text(), QStringLiteral("200"));

  // A choice left by the close box lasts until the next Cancel, where the
  // stored value wins.
  Put("vantorel.ini", "[info]\r\ntimeformat=1\r\n");
  setup().show();
  setup().FlatRadioButton6->click();
  setup().hide();
  EXPECT_EQ(timer().dxfTimer1->DisplayStyle(), tsText);
  setup().show();
  setup().FlatButton1Click();
  EXPECT_EQ(timer().dxfTimer1->DisplayStyle(), tsIndicator);
}

TEST_F(SetupDialogTest, the_interface_language_shows_as_stored_and_only_ok_stores_a_new_one) {
  // Selects the combo entry whose item data is the choice's integer value.
  auto choose = [this](settings::LanguageChoice choice) {
    setup().jmyy->setCurrentIndex(setup().jmyy->findData(static_cast<int>(choice)));
  };
  auto stored = [this] { return settings::ReadLanguageChoice(IniFile(dir.filePath(QStringLiteral("vantorel.ini")))); };

  setup().show();  // no file: the system's, and OK leaves the file without the key
  EXPECT_EQ(setup().LanguageChoice(), settings::LanguageChoice::System);
  setup().button1Click();
  EXPECT_FALSE(Get("vantorel.ini").contains("[interface]"));

  Put("vantorel.ini", "[interface]\r\nlanguage=en\r\n");
  setup().show();
  EXPECT_EQ(setup().LanguageChoice(), settings::LanguageChoice::English);
  choose(settings::LanguageChoice::Chinese);
  // Cancel leaves the stored English untouched.
  setup().FlatButton1Click();
  EXPECT_EQ(stored(), settings::LanguageChoice::English);
  setup().show();  // what Cancel left is not shown again
  EXPECT_EQ(setup().LanguageChoice(), settings::LanguageChoice::English);

  choose(settings::LanguageChoice::Chinese);
  // OK stores the new language together with the other options.
  setup().button1Click();
  EXPECT_EQ(stored(), settings::LanguageChoice::Chinese);
  EXPECT_TRUE(Get("vantorel.ini").contains("bcbj=0"));  // with the other options
}

}  // namespace
