#pragma once

#include <QPointer>
#include <QWidget>

// What design mode shows of the element under the mouse: its outline and,
// where it can be resized, a handle on each of its eight resize zones. It
// lies over the whole form, takes no mouse input and is no element itself.
class DesignOutline : public QWidget {
 public:
  // The handles are as large as the zones the mouse resizes from.
  static constexpr int kHandle = 5;

  explicit DesignOutline(QWidget* form);
  // Outlines `control` (with handles when `resizable`), or nothing when null.
  void Show(QWidget* control, bool resizable);
  QWidget* Outlined() const { return control_; }
  // The outline's rectangle in the form, and the handles', each kHandle square.
  QRect OutlineRect() const;
  std::vector<QRect> HandleRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> control_;
  bool resizable_ = false;
};
