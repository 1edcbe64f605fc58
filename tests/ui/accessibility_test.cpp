#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>

#include "program_fixture.h"
#include "ui/contest_window.h"
#include "ui/shortcut_dialog.h"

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
      if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
      ++controls;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      ASSERT_TRUE(a) << w->objectName().toStdString();
      const QString what = window->objectName() + u'/' + w->objectName() + u" (" +
                           QString::fromLatin1(w->metaObject()->className()) + u')';
      EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << what.toStdString();
      EXPECT_FALSE(a->text(QAccessible::Description).trimmed().isEmpty()) << what.toStdString();
      EXPECT_NE(a->text(QAccessible::Name), u"..."_s) << what.toStdString();
    }
    EXPECT_GT(controls, 0) << window->objectName().toStdString();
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

}  // namespace
