#include "ui/office_look.h"


#include <QGroupBox>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace office_look {

Background::Background(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
}

void Background::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0xE3, 0xEF, 0xFF));
  gradient.setColorAt(1, QColor(0xC4, 0xDA, 0xFA));
  painter.fillRect(rect(), gradient);
}

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent) { setAttribute(Qt::WA_Hover); }

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect().adjusted(0, 0, -1, -1);
  if (isEnabled() && (isDown() || underMouse())) {
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.setBrush(isDown() ? QColor(0xFE, 0x9E, 0x5E) : QColor(0xFF, 0xEE, 0xC2));
    p.drawRect(r);
  }
  const QSize iconSize = this->iconSize();
  const QPixmap picture = icon().pixmap(iconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  p.drawPixmap((width() - iconSize.width()) / 2, 4, picture);
  // The whole caption, never elided: the buttons are narrow.
  const QRect textArea(0, 4 + iconSize.height() + 2, width(), height() - iconSize.height() - 6);
  p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0x8D, 0x8D, 0x8D));
  p.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
}

void StyleGroupBox(QGroupBox* box) {
  box->setStyleSheet(
      u"QGroupBox { border: 1px solid #7F9DB9; border-radius: 3px; margin-top: 7px; background: transparent; }"
      u"QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #15428B; }"_s);
}

void MakeFixedDialog(QWidget* window, const QString& name, const QString& caption, QSize client,
                     const QString& face, int points) {
  window->setObjectName(name);
  window->setWindowTitle(caption);
  window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setFixedSize(client);
  QFont font(face);
  font.setPointSize(points);
  window->setFont(font);
}

}  // namespace office_look
