// Draws every read-out style and clock look at a fixed time and saves them
// as PNGs, one strip each for the read-outs and the clocks, for the README.
// Fails when a picture comes out blank or cannot be saved.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

#include "app/fonts.h"
#include "clock/dxf_clock.h"
#include "fakes.h"
#include "timing/dxf_timer.h"

namespace {

bool Blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

QImage Strip(const std::vector<QImage>& pictures) {
  int width = 8, height = 0;
  for (const QImage& p : pictures) width += p.width() + 8, height = std::max(height, p.height());
  QImage strip(width, height + 16, QImage::Format_RGB32);
  strip.fill(QColor(0xE3, 0xEF, 0xFF));
  QPainter painter(&strip);
  int x = 8;
  for (const QImage& p : pictures) {
    painter.drawImage(x, 8 + (height - p.height()) / 2, p);
    x += p.width() + 8;
  }
  return strip;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  InstallFontSubstitutions();
  AddChineseFaceToDefaultFont();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(QStringLiteral("."));
  FakeClock clock;
  clock.Set(10, 8, 37);

  std::vector<QImage> readouts;
  for (TdxfTimerStyle style : {tsText, tsIndicator, tsRevolvingDrum, tsHourGlass}) {
    TdxfTimer timer(nullptr, &clock);
    timer.resize(style == tsHourGlass ? 60 : 145, style == tsHourGlass ? 90 : 33);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(12);
    timer.setFont(font);
    timer.SetColor(0x808080);
    timer.SetFontColor(0xA6CAF0);
    timer.SetEndMin(5);
    timer.SetIncrementStyle(isBack);
    timer.Start();
    clock.Advance(118 * 1000);
    timer.Tick();
    timer.SetDisplayStyle(style);
    timer.Paint();
    readouts.push_back(TdxfTimer::WorkBitmap().copy(0, 0, timer.width(), timer.height()));
  }

  std::vector<QImage> clocks;
  struct Look {
    TdxfClockStyle style;
    TdxfHoursDisplayStyle hours;
    int size;
  } looks[] = {{csAnalog, dsPoints, 200}, {csAnalog, dsDecimalNumbers, 145}, {csAnalog, dsRomanNumbers, 145},
               {csText, dsPoints, 0},     {csIndicator, dsPoints, 0},        {csRevolvingDrum, dsPoints, 0}};
  for (const Look& look : looks) {
    TdxfClock dxfClock(nullptr, &clock);
    dxfClock.resize(look.size ? look.size : 145, look.size ? look.size : 33);
    QFont font(look.size ? QStringLiteral("宋体") : QStringLiteral("Tahoma"));
    font.setPointSize(look.size ? 9 : 12);
    dxfClock.setFont(font);
    dxfClock.SetClockStyle(look.style);
    dxfClock.SetHoursDisplayStyle(look.hours);
    if (!look.size) dxfClock.SetFontColor(0xA6CAF0), dxfClock.SetColor(0x808080);
    dxfClock.HandOptions().SetHourHandWidth(4);
    dxfClock.HandOptions().SetMinHandWidth(2);
    dxfClock.SetActive(true);
    dxfClock.Paint();
    clocks.push_back(TdxfClock::ClockWorkBitmap().copy(0, 0, dxfClock.width(), dxfClock.height()));
  }

  int failures = 0;
  for (const auto& [name, pictures] : {std::pair{"readouts", readouts}, std::pair{"clocks", clocks}}) {
    for (const QImage& p : pictures) failures += Blank(p);
    const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!Strip(pictures).save(path)) ++failures;
    std::printf("%s\n", qPrintable(path));
  }
  std::printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
  return failures ? 1 : 0;
}
