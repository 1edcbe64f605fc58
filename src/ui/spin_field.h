#pragma once

#include <QLineEdit>

class QToolButton;

// A field for a whole number, with small up and down arrows. Its value is its
// text read as a whole number (anything else counts as 0). Bounds apply when
// the program sets a value, on the arrows and keys, and when the field loses
// the focus; while the user types, every change goes out at once. Bounds of
// 0 and 0 mean no bounds at all. Only ASCII digits, "+", "-" and "." can be
// typed, by key or by an input method; other characters are refused with a beep.
class SpinField : public QLineEdit {
  Q_OBJECT

 public:
  SpinField(const QString& name, int low, int high, QWidget* parent);

  int Value() const;
  // Sets the value within the bounds; the text changes (and textChanged
  // fires) only when it differs from what is shown.
  void SetValue(long long value);
  void Step(int by);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  long long Bounded(long long value) const;

  int low_, high_;
  QToolButton* up_;
  QToolButton* down_;
};
