/*
 * Implements a line edit that acts as an integer spin box, with up and down arrow buttons inside
 * its right edge. Typed text and input-method commits are limited to ASCII digits, signs and dots.
 * Stepping goes through SetValue, which clamps to the range and changes the text only when it
 * differs, and losing focus normalises a whole-number text.
 */
#include "ui/spin_field.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace {

// Width of each arrow button; the right text margin is the same, so text never runs under the
// arrows.
constexpr int kArrowWidth = 11;

// ASCII only: a full-width "１" is a digit to Unicode but not to toInt, so it
// would show in the field and count as 0.
bool Typeable(const QString& text) {
  // An empty text passes, since all_of over nothing is true.
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'; });
}

}  // namespace

SpinField::SpinField(const QString& name, int low, int high, QWidget* parent)
    : QLineEdit(QStringLiteral("0"), parent), low_(low), high_(high) {
  setObjectName(name);
  setTextMargins(0, 0, kArrowWidth, 0);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  }
  up_->setAccessibleName(tr("增加"));
  up_->setAccessibleDescription(tr("数值加一（也可按上方向键）"));
  down_->setAccessibleName(tr("减少"));
  down_->setAccessibleDescription(tr("数值减一（也可按下方向键）"));
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

int SpinField::Value() const {
  bool ok = false;
  const int v = text().trimmed().toInt(&ok);
  // Text that is empty, not an integer, or outside the int range counts as 0; for example, "12a"
  // gives 0.
  return ok ? v : 0;
}

long long SpinField::Bounded(long long value) const {
  // Both bounds zero means no range was given, so only the int limits apply.
  if (low_ == 0 && high_ == 0) {
    return std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  return std::clamp<long long>(value, low_, high_);
}

void SpinField::SetValue(long long value) {
  const QString t = QString::number(Bounded(value));
  // Leaving an unchanged text alone avoids textChanged; stepping up at the top of the range emits
  // nothing.
  if (t != text()) setText(t);
}

// Widening to long long keeps Value() + 1 from overflowing at INT_MAX before Bounded clamps it.
void SpinField::Step(int by) { SetValue(static_cast<long long>(Value()) + by); }

void SpinField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      return Step(1);
    case Qt::Key_Down:
      return Step(-1);
    case Qt::Key_Enter:
    case Qt::Key_Return:
      // Enter is not passed to QLineEdit, so returnPressed never fires from this field.
      QApplication::beep();
      return;
    default:
      break;
  }
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && typed.front().isPrint();
  if (printable && !Typeable(typed)) {
    QApplication::beep();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void SpinField::inputMethodEvent(QInputMethodEvent* event) {
  // A commit from an input method does not pass through keyPressEvent.
  if (!Typeable(event->commitString())) {
    QApplication::beep();
    // A default-constructed event has an empty commit string and preedit, so passing it on ends
    // the composition with nothing inserted.
    QInputMethodEvent cleared;  // ends the composition without the text
    QLineEdit::inputMethodEvent(&cleared);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void SpinField::focusOutEvent(QFocusEvent* event) {
  bool ok = false;
  const long long v = text().trimmed().toLongLong(&ok);
  if (ok) SetValue(v);  // a text that is no whole number stays as it is
  QLineEdit::focusOutEvent(event);
}

void SpinField::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // For a height of 21, up sits at y 1 with height 9 and down at y 10 with height 10.
  const int half = height() / 2;
  up_->setGeometry(width() - kArrowWidth - 1, 1, kArrowWidth, half - 1);
  down_->setGeometry(width() - kArrowWidth - 1, half, kArrowWidth, height() - half - 1);
}
