#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "contest/contest_format.h"
#include "contest/contest_record.h"
#include "program_fixture.h"
#include "ui/contest_window.h"
#include "ui/control_panel.h"
#include "ui/format_editor.h"
#include "ui/record_dialog.h"
#include "ui/remote_dialog.h"
#include "ui/setup_dialog.h"
#include "ui/shortcut_dialog.h"
#include "ui/speech_dialog.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// What a screen reader says of each control that the keyboard reaches: its
// name, and what it does.
class AccessibilityTest : public ProgramFixture {
 protected:
  AccessibilityTest() { Start(); }

  static void ExpectEveryControlNamed(QWidget* window) {
    int controls = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // What the keyboard reaches, and what a screen reader can press or read;
      // a combo box's list is its own popup window, read with the box.
      const bool control = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
      if (!control || w->focusProxy() || w->window() != window) continue;
      ++controls;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      ASSERT_TRUE(a) << w->objectName().toStdString();
      const QString what = window->objectName() + u'/' + w->objectName() + u" (" +
                           QString::fromLatin1(w->metaObject()->className()) + u')';
      // A tab bar is read tab by tab: Qt gives the bar itself no description.
      if (qobject_cast<QTabBar*>(w)) {
        EXPECT_GT(a->childCount(), 0) << what.toStdString();
        for (int i = 0; i < a->childCount(); ++i) ExpectNamed(a->child(i), what + u" tab " + QString::number(i));
      } else {
        ExpectNamed(a, what);
      }
    }
    EXPECT_GT(controls, 0) << window->objectName().toStdString();
  }

  static void ExpectNamed(QAccessibleInterface* a, const QString& what) {
    EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << what.toStdString();
    EXPECT_FALSE(a->text(QAccessible::Description).trimmed().isEmpty()) << what.toStdString();
    EXPECT_NE(a->text(QAccessible::Name), u"..."_s) << what.toStdString();
  }
};

TEST_F(AccessibilityTest, every_control_of_every_window_has_a_name_and_a_description) {
  ExpectEveryControlNamed(&panel());
  ExpectEveryControlNamed(&setup());
  ExpectEveryControlNamed(&timer());
  ContestWindow contest(nullptr);
  ExpectEveryControlNamed(&contest);
  ShortcutDialog shortcuts({}, u"X11 键盘抓取"_s, {}, nullptr);
  ExpectEveryControlNamed(&shortcuts);
}

TEST_F(AccessibilityTest, every_control_of_the_record_the_format_editor_and_the_other_dialogs_too) {
  QTemporaryDir folder;
  contest::Record record(folder.filePath(u"r.csv"_s));
  ASSERT_TRUE(record.Add({u"甲"_s, {}, 60, 65, 5, true}));
  RecordDialog recordDialog(record);
  ExpectEveryControlNamed(&recordDialog);
  // A format with cues, so the cue table's own controls are there too.
  const contest::ReadResult format = contest::ReadFormatFile(u":/formats/toastmasters.json"_s);
  ASSERT_TRUE(format.format);
  FormatEditor editor(contest::WriteFormat(*format.format), u"t.json"_s);
  ASSERT_GT(editor.cues->rowCount(), 0);
  ExpectEveryControlNamed(&editor);
  RemoteDialog remote(settings::RemoteSettings{}, nullptr);
  ExpectEveryControlNamed(&remote);
  SpeechDialog speech(0, 100, {}, nullptr);
  ExpectEveryControlNamed(&speech);
}

TEST(ContestWindowKeys, escape_closes_the_window) {
  ContestWindow contest(nullptr);
  contest.show();
  QApplication::setActiveWindow(&contest);
  contest.segments->setFocus();

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  EXPECT_FALSE(contest.isVisible());
}

// The read-out's time is there to read whenever asked, and its name says
// the phase (the AT-SPI test hears the change announced).
TEST_F(AccessibilityTest, the_read_out_gives_its_value_and_names_the_phase) {
  TdxfTimer* readout = timer().dxfTimer1;
  setup().bzs->setText(u"6"_s);
  setup().bjs->setText(u"3"_s);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(readout);
  ASSERT_TRUE(a && a->valueInterface());

  panel().Press(PanelButtons::Bstart);
  std::vector<int> values;
  std::vector<QString> names;
  for (int second = 0; second < 8; ++second) {
    values.push_back(a->valueInterface()->currentValue().toInt());
    names.push_back(a->text(QAccessible::Name));
    for (int i = 0; i < 4; ++i) {
      clock.Advance(250);
      if (readout->Running()) readout->Tick();
    }
  }

  EXPECT_EQ(values, (std::vector<int>{6, 5, 4, 3, 2, 1, 0, 0}));
  const QString running = u"正常计时"_s, warning = u"正常计时：即将结束"_s, up = u"正常计时：时间到"_s;
  EXPECT_EQ(names, (std::vector<QString>{running, running, running, running, warning, warning, up, up}))
      << QStringList(names.begin(), names.end()).join(u',').toStdString();
  EXPECT_EQ(a->text(QAccessible::Value), readout->ShownText());
  EXPECT_EQ(a->text(QAccessible::Description), u"时间到"_s);
  panel().Press(PanelButtons::Breset);
  EXPECT_EQ(a->text(QAccessible::Name), running);
}

}  // namespace
