/*
 * Checks the input filter and the stepping of the spin field, which is built here with bounds 0 to
 * 59 and emptied before each test. Characters reach it either as key presses carrying text or as
 * input-method commits. Both helpers hand the event straight to the field with
 * QApplication::sendEvent, so each check sees the result at once.
 */
#include "ui/spin_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class SpinFieldTest : public testing::Test {
 protected:
  SpinFieldTest() : field(QStringLiteral("bzm"), 0, 59, nullptr) { field.setText(QString()); }

  void Type(const QString& text, int key = 0) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &press);
  }
  void Commit(const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&field, &commit);
  }

  SpinField field;
};

TEST_F(SpinFieldTest, only_ascii_digits_signs_and_the_point_can_be_typed) {
  // Each case pairs one typed character with the text expected after it; an empty expectation
  // means the character was dropped.
  const struct {
    const char16_t* typed;
    const char16_t* shown;
  } cases[] = {
      {u"7", u"7"}, {u"+", u"+"}, {u"-", u"-"}, {u".", u"."},
      {u"a", u""},  {u" ", u""},  {u"１", u""},  // full-width digit from an input method's key
      {u"٣", u""},                               // Arabic-Indic three: a digit, but not ours
  };
  for (const auto& c : cases) {
    field.clear();
    Type(QString::fromUtf16(c.typed));
    EXPECT_EQ(field.text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed).toStdString();
  }
}

TEST_F(SpinFieldTest, an_input_method_commit_passes_the_same_rule) {
  // A commit of full-width digits is refused as a whole and leaves the field empty, while plain
  // ASCII digits are taken and read back as the value 12.
  Commit(QStringLiteral("１２"));
  EXPECT_EQ(field.text(), QString());
  Commit(QStringLiteral("12"));
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  EXPECT_EQ(field.Value(), 12);
}

TEST_F(SpinFieldTest, enter_is_refused_and_reaches_nothing_else) {
  field.setText(QStringLiteral("12"));
  QSignalSpy returns(&field, &QLineEdit::returnPressed);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&field, &enter);
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  EXPECT_EQ(returns.count(), 0);
  EXPECT_TRUE(enter.isAccepted());  // not passed on to the dialog
}

TEST_F(SpinFieldTest, keys_and_arrows_step_within_the_bounds) {
  auto arrows = field.findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  // The buttons are told apart by their arrow type, so the test does not rely on the order in
  // which findChildren returns them.
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];

  // From 58, two Up keys stop at the upper bound 59 and an up click keeps 59. A down click and a
  // Down key then give 57, and from 0 a down click stays at the lower bound.
  field.SetValue(58);
  Type(QString(), Qt::Key_Up);
  Type(QString(), Qt::Key_Up);
  EXPECT_EQ(field.text(), QStringLiteral("59"));
  up->click();
  EXPECT_EQ(field.text(), QStringLiteral("59"));
  down->click();
  Type(QString(), Qt::Key_Down);
  EXPECT_EQ(field.text(), QStringLiteral("57"));
  field.SetValue(0);
  down->click();
  EXPECT_EQ(field.text(), QStringLiteral("0"));
}

}  // namespace
