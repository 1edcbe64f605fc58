/*
 * Draws a selection frame over one control of a form, as a transparent overlay child covering the
 * whole form, and computes eight handle squares for resizable controls. The control is held
 * through a QPointer, so the outline and its handles vanish once the control is destroyed.
 */
#include "designer/design_outline.h"

#include <QPainter>

DesignOutline::DesignOutline(QWidget* form) : QWidget(form) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void DesignOutline::Show(QWidget* control, bool resizable) {
  control_ = control;
  resizable_ = resizable;
  if (!control) return hide();
  setGeometry(parentWidget()->rect());
  raise();
  show();
  update();
}

QRect DesignOutline::OutlineRect() const {
  if (!control_) return {};
  return QRect(control_->mapTo(parentWidget(), QPoint()), control_->size());
}

std::vector<QRect> DesignOutline::HandleRects() const {
  if (!control_ || !resizable_) return {};
  const QRect r = OutlineRect();
  const int k = kHandle;
  // On the zones: the corners, and the middle of each edge's strip.
  const int xs[] = {r.left(), r.left() + (r.width() - k) / 2, r.right() + 1 - k};
  const int ys[] = {r.top(), r.top() + (r.height() - k) / 2, r.bottom() + 1 - k};
  std::vector<QRect> handles;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (row != 1 || column != 1) handles.emplace_back(xs[column], ys[row], k, k);
  return handles;
}

void DesignOutline::paintEvent(QPaintEvent*) {
  if (!control_) return;
  QPainter p(this);
  // Dark and light together: seen on any element's colours.
  const QRect r = OutlineRect().adjusted(0, 0, -1, -1);
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(r);
  p.setPen(QPen(QColor(0x00, 0x33, 0x99), 1, Qt::DashLine));
  p.drawRect(r);
  for (const QRect& handle : HandleRects()) {
    p.fillRect(handle, QColor(0x00, 0x33, 0x99));
    p.fillRect(handle.adjusted(1, 1, -1, -1), Qt::white);
  }
}
