#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>

namespace program_icon {

namespace {

const QColor kBlue(0x1F, 0x4E, 0x9A);
const QColor kDarkBlue(0x15, 0x42, 0x8B);
const QColor kRed(0xE0, 0x3C, 0x31);

}  // namespace

void Draw(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(16, 16, 224, 224), 44, 44);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(112, 28, 32, 26), 6, 6);  // the crown
  const QPointF centre(128, 142);
  p.setPen(QPen(kDarkBlue, 10));
  p.drawEllipse(centre, 86, 86);
  auto stroke = [&p](QPointF from, QPointF to, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
  };
  for (int i = 0; i < 12; ++i) {
    const qreal a = qDegreesToRadians(i * 30.0);
    const QPointF dir(qSin(a), -qCos(a));
    stroke(centre + dir * (i % 3 == 0 ? 58 : 66), centre + dir * 74, kDarkBlue, i % 3 == 0 ? 8.0 : 5.0);
  }
  stroke(centre, centre + QPointF(0, -52), kDarkBlue, 12);
  stroke(centre, centre + QPointF(44, 26), kRed, 7);
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawEllipse(centre, 11, 11);
}

QImage Image(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / qreal(kGrid), size / qreal(kGrid));
  Draw(p);
  return image;
}

QIcon Icon() {
  QIcon icon;
  // The sizes of title bars, taskbars and window switchers: every window
  // sends them all to the window system as it is mapped, so the larger
  // ones (which launchers take from the installed icon files) would only
  // slow the start.
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(Image(size)));
  return icon;
}

}  // namespace program_icon
