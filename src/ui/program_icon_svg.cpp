#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "ui/program_icon.h"

// Apart from the pictures the windows show: only the icon files are made
// from it, and the program need not load the SVG library for them.
namespace program_icon {

QString Svg() {
  QBuffer file;
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(QSize(kGrid, kGrid));
  svg.setViewBox(QRect(0, 0, kGrid, kGrid));
  svg.setTitle(QStringLiteral("岚拓计时软件"));
  {
    QPainter p(&svg);
    Draw(p);
  }
  return QString::fromUtf8(file.data());
}

}  // namespace program_icon
