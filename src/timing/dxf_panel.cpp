/*
 * A base widget that paints by copying a derived class's off-screen bitmap to the screen. It has
 * helpers for the frame width, centred text and the drum animation.
 */
#include "timing/dxf_panel.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "timing/colors.h"
#include "timing/readout_drawing.h"

DxfPanel::DxfPanel(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the bitmap, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

int DxfPanel::FrameWidth() const {
  return FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0) +
         (FBorderStyle != bsNone ? FBorderWidth : 0);
}

void DxfPanel::paintEvent(QPaintEvent* event) {
  FPaintRegion = event->rect();
  Paint();
  FPaintRegion = QRect();
  QPainter painter(this);
  readout::CopyOut(painter, Bitmap(), event->region() & rect());
}

void DxfPanel::DrawCentredText(QPainter& p, const QString& text, const QRect& clip) const {
  const QFontMetrics fm(p.font());
  p.save();
  if (clip.isValid()) p.setClipRect(clip);
  p.setPen(ColorFromBgr(ShownFontColor()));
  // Centred on the whole widget, not inside the frame; the baseline sits at the vertical centre
  // plus the ascent.
  p.drawText((width() - fm.horizontalAdvance(text)) / 2, (height() - fm.height()) / 2 + fm.ascent(), text);
  p.restore();
}

void DxfPanel::TurnDrum(int& step, bool turning) {
  // repaint() paints at once, so each step is shown. When not turning, only step 10 is painted.
  for (int s = turning ? 1 : 10; s <= 10; ++s) {
    step = s;
    repaint();
  }
}
