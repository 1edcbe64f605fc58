/*
 * Fits a one-line label's text to its width: FitToWidth shrinks the font toward kLeastScale of its
 * size and elides whatever still does not fit, and FittingLabel paints with that result while
 * text() keeps the whole string. The tooltip handler runs the same fit on the same width, so the
 * whole text pops up exactly when the painted text was cut.
 */
#include "ui/fitting_label.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

FittedText FitToWidth(const QString& text, const QFont& font, int width) {
  const auto advance = [&](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(text); };
  // A width of zero or less, as before the label is laid out, leaves font and text untouched.
  if (width <= 0 || advance(font) <= width) return {font, text};
  // A pixel-sized font reports no point size, so the size is read from the font as resolved.
  const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
  QFont smaller = font;
  // Down in half points from the size that would fit by proportion: glyphs
  // do not scale exactly with the size.
  for (qreal points = std::max(size * FittedText::kLeastScale, size * width / advance(font));;
       points = std::max(size * FittedText::kLeastScale, points - 0.5)) {
    smaller.setPointSizeF(points);
    if (advance(smaller) <= width) return {smaller, text};
    // Worked through: 12 points, width 100, advance 150 tries 8 (the proportional size), 7.5, then
    // 7.2 (0.6 of 12); if 7.2 still fails the loop ends and the text is elided at 7.2.
    if (points <= size * FittedText::kLeastScale) break;
  }
  return {smaller, QFontMetrics(smaller).elidedText(text, Qt::ElideRight, width)};
}

void FittingLabel::paintEvent(QPaintEvent*) {
  const QRect area = contentsRect();
  const FittedText fitted = FitToWidth(text(), font(), area.width());
  QPainter painter(this);
  painter.setFont(fitted.font);
  QPalette shown = palette();
  if (shownColor_) shown.setColor(foregroundRole(), *shownColor_);
  style()->drawItemText(&painter, area, static_cast<int>(alignment()), shown, isEnabled(), fitted.text,
                        foregroundRole());
}

bool FittingLabel::event(QEvent* event) {
  // Only a label with no tooltip of its own gets the automatic one; the event is consumed either
  // way.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    const QString whole = text();
    if (FitToWidth(whole, font(), contentsRect().width()).text != whole)
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
    else
      QToolTip::hideText();
    return true;
  }
  return QLabel::event(event);
}
