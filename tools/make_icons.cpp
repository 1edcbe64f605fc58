// Writes the program's icon for the desktop: the scalable SVG and PNGs at the
// sizes given, into the folder given, as <folder>/<size>.png and icon.svg.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "ui/program_icon.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make_icons FOLDER [SIZE...]\n", stderr);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QFile svg(folder + QStringLiteral("/icon.svg"));
  if (!svg.open(QIODevice::WriteOnly) || svg.write(program_icon::Svg().toUtf8()) < 0) return 1;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || !program_icon::Image(size).save(folder + QStringLiteral("/%1.png").arg(size))) return 1;
  }
  return 0;
}
