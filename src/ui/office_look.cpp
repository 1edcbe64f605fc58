/*
 * Paints the shared light look. The background is a vertical blue gradient that can be swapped for
 * one flat colour. Tool buttons draw their own highlight, picture and caption. Group boxes get a
 * rounded frame that breaks where the caption sits. Each setter stores an optional override and
 * repaints only when the value differs; while none is set, the built-in colours apply.
 * MakeFixedDialog gives a window its name, caption, fixed size and font.
 */
#include "ui/office_look.h"

#include <QGroupBox>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace office_look {

Background::Background(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

void Background::SetFlatColor(std::optional<QColor> colour) {
  // An equal value returns early to spare a repaint; setting nullopt brings the gradient back.
  if (colour == flat_) return;
  flat_ = colour;
  update();
}

void Background::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (flat_) return painter.fillRect(rect(), *flat_);
  // The gradient runs from the widget's top edge to its bottom, so it stretches with the height.
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0xE3, 0xEF, 0xFF));
  gradient.setColorAt(1, QColor(0xC4, 0xDA, 0xFA));
  painter.fillRect(rect(), gradient);
}

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent) { setAttribute(Qt::WA_Hover); }

void FlatButton::SetInk(std::optional<Ink> ink) {
  if (ink == ink_) return;
  ink_ = ink;
  update();
}

QColor FlatButton::CaptionColor() const {
  // Lit means enabled and either pressed or under the mouse. A lit button sits on the light
  // highlight, so the ink is ignored then and the palette's button text colour is used.
  const bool lit = isEnabled() && (isDown() || underMouse());
  if (ink_ && !lit) return isEnabled() ? ink_->enabled : ink_->disabled;
  return isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0x8D, 0x8D, 0x8D);
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The rectangle is shrunk by one pixel on the right and bottom, so the one-pixel outline stays
  // inside the widget.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  if (isEnabled() && (isDown() || underMouse())) {
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.setBrush(isDown() ? QColor(0xFE, 0x9E, 0x5E) : QColor(0xFF, 0xEE, 0xC2));
    p.drawRect(r);
  }
  const QSize iconSize = this->iconSize();
  QPixmap picture = icon().pixmap(iconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  // On a background of the turn's colours the pictures take the caption's
  // ink: drawn for a light panel, some are dark on dark.
  if (ink_ && !(isEnabled() && (isDown() || underMouse()))) {
    QPainter tint(&picture);
    // SourceIn keeps the picture's alpha and replaces its colours with the caption colour, so the
    // shape stays and only the colour changes.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(picture.rect(), CaptionColor());
  }
  // The picture is centred horizontally, 4 px from the top, and the caption area starts 2 px below
  // it. With a 32 px icon, the caption begins at y=38 and takes the height less 38.
  p.drawPixmap((width() - iconSize.width()) / 2, 4, picture);
  // The whole caption, never elided: the buttons are narrow.
  const QRect textArea(0, 4 + iconSize.height() + 2, width(), height() - iconSize.height() - 6);
  p.setPen(CaptionColor());
  p.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
}

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void GroupBox::SetInk(std::optional<QColor> ink) {
  if (ink == ink_) return;
  ink_ = ink;
  update();
}

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm(font());
  // The caption sits on the frame, which is left out behind it.
  const QRect caption(8, 0, title().isEmpty() ? 0 : fm.horizontalAdvance(title()) + 6, fm.height());
  p.setClipRegion(QRegion(rect()).subtracted(caption));
  p.setPen(ink_.value_or(QColor(0x7F, 0x9D, 0xB9)));
  // The frame's top sits at half the font height, so the line passes through the middle of the
  // caption; the half-pixel offsets put the one-pixel pen on pixel centres.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, fm.height() / 2 + 0.5, -0.5, -0.5), 3, 3);
  // Clipping is turned off so the caption can be drawn inside the gap that the frame left out.
  p.setClipping(false);
  p.setPen(ink_.value_or(QColor(0x15, 0x42, 0x8B)));
  p.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
}

void MakeFixedDialog(QWidget* window, const QString& name, const QString& caption, QSize client, const QString& face,
                     int points) {
  window->setObjectName(name);
  window->setWindowTitle(caption);
  // CustomizeWindowHint drops the default title bar buttons, leaving only the title and the close
  // box, and the fixed-size hint keeps the window from being resized.
  window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  window->setFixedSize(client);
  QFont font(face);
  font.setPointSize(points);
  window->setFont(font);
}

}  // namespace office_look
