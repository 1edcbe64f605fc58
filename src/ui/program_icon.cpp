#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

namespace program_icon {

namespace {

// Drawn on a 256 × 256 grid.
constexpr int kGrid = 256;

struct Tile {
  QRectF bounds;
  qreal radius;
  QRgb fill;
};
struct Disc {
  QPointF centre;
  qreal radius;
  QRgb fill;
  QRgb stroke;
  qreal strokeWidth;
};
struct Stroke {
  QPointF from, to;
  QRgb colour;
  qreal width;
};
using Shape = std::variant<Tile, Disc, Stroke>;

constexpr QRgb kBlue = 0xFF1F4E9A;
constexpr QRgb kDarkBlue = 0xFF15428B;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFE03C31;
constexpr QRgb kNone = 0;

std::vector<Shape> Shapes() {
  const QPointF centre(128, 142);
  std::vector<Shape> shapes{
      Tile{{16, 16, 224, 224}, 44, kBlue},
      Tile{{112, 28, 32, 26}, 6, kWhite},  // the crown
      Disc{centre, 86, kWhite, kDarkBlue, 10},
  };
  for (int i = 0; i < 12; ++i) {
    const qreal a = qDegreesToRadians(i * 30.0);
    const QPointF dir(qSin(a), -qCos(a));
    const qreal inner = i % 3 == 0 ? 58 : 66;
    shapes.push_back(Stroke{centre + dir * inner, centre + dir * 74, kDarkBlue, i % 3 == 0 ? 8.0 : 5.0});
  }
  shapes.push_back(Stroke{centre, centre + QPointF(0, -52), kDarkBlue, 12});
  shapes.push_back(Stroke{centre, centre + QPointF(44, 26), kRed, 7});
  shapes.push_back(Disc{centre, 11, kRed, kNone, 0});
  return shapes;
}

QString Hex(QRgb colour) { return u"#%1"_s.arg(colour & 0xFFFFFF, 6, 16, QChar(u'0')); }
QString Num(qreal v) { return QString::number(v, 'g', 6); }

}  // namespace

QImage Image(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / qreal(kGrid), size / qreal(kGrid));
  for (const Shape& shape : Shapes()) {
    if (const auto* t = std::get_if<Tile>(&shape)) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgba(t->fill));
      p.drawRoundedRect(t->bounds, t->radius, t->radius);
    } else if (const auto* d = std::get_if<Disc>(&shape)) {
      p.setPen(d->stroke ? QPen(QColor::fromRgba(d->stroke), d->strokeWidth) : QPen(Qt::NoPen));
      p.setBrush(QColor::fromRgba(d->fill));
      p.drawEllipse(d->centre, d->radius, d->radius);
    } else if (const auto* s = std::get_if<Stroke>(&shape)) {
      p.setPen(QPen(QColor::fromRgba(s->colour), s->width, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(s->from, s->to);
    }
  }
  return image;
}

QIcon Icon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(Image(size)));
  return icon;
}

QString Svg() {
  QString svg = u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"_s
                    .arg(kGrid);
  for (const Shape& shape : Shapes()) {
    if (const auto* t = std::get_if<Tile>(&shape)) {
      svg += u"  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n"_s.arg(
          Num(t->bounds.x()), Num(t->bounds.y()), Num(t->bounds.width()), Num(t->bounds.height()), Num(t->radius),
          Hex(t->fill));
    } else if (const auto* d = std::get_if<Disc>(&shape)) {
      const QString stroke =
          d->stroke ? u" stroke=\"%1\" stroke-width=\"%2\""_s.arg(Hex(d->stroke), Num(d->strokeWidth)) : QString();
      svg += u"  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"%5/>\n"_s.arg(
          Num(d->centre.x()), Num(d->centre.y()), Num(d->radius), Hex(d->fill), stroke);
    } else if (const auto* s = std::get_if<Stroke>(&shape)) {
      svg += u"  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" "
             u"stroke-linecap=\"round\"/>\n"_s.arg(Num(s->from.x()), Num(s->from.y()), Num(s->to.x()),
                                                   Num(s->to.y()), Hex(s->colour), Num(s->width));
    }
  }
  return svg + u"</svg>\n"_s;
}

}  // namespace program_icon
