// Draws every read-out style and clock look at a fixed time and saves them
// as PNGs, one strip each for the read-outs and the clocks, and the record
// of a contest and the format editor's form, for the README. Fails when a
// picture comes out blank or cannot be saved.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "app/fonts.h"
#include "clock/dxf_clock.h"
#include "contest/contest_library.h"
#include "contest/contest_record.h"
#include "fakes.h"
#include "timing/dxf_timer.h"
#include "ui/format_editor.h"
#include "ui/record_dialog.h"

namespace {

// Returns true when every pixel equals the top-left one. An image with no rows also counts as
// blank, because the loops never run.
bool Blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

// Lays the pictures side by side with 8-pixel margins and gaps, and centres each one vertically
// against the tallest. Example: for 145×33 and 60×90, width = 8 + 153 + 68 = 229 and height = 90,
// so the strip is 229×106, and the 145×33 picture is drawn at y = 8 + (90 - 33) / 2 = 36.
QImage Strip(const std::vector<QImage>& pictures) {
  int width = 8, height = 0;
  for (const QImage& p : pictures) width += p.width() + 8, height = std::max(height, p.height());
  // The extra 16 rows give an 8-pixel margin above and below the tallest picture.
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
  // QApplication is built first so that the Qt options it takes out of argv are not counted.
  // Exactly one argument, the output folder, must remain; otherwise the program exits with 2.
  if (argc != 2) return 2;
  InstallFontSubstitutions();
  AddChineseFaceToDefaultFont();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Creates the output folder if it is missing. The result is not checked here; a failed save
  // later counts as a failure.
  out.mkpath(QStringLiteral("."));
  FakeClock clock;
  // Every picture is drawn at the same fixed wall time, 10:08:37.
  clock.Set(10, 8, 37);

  std::vector<QImage> readouts;
  for (TdxfTimerStyle style : {tsText, tsIndicator, tsRevolvingDrum, tsHourGlass}) {
    TdxfTimer timer(nullptr, &clock);
    // The hourglass is drawn upright at 60×90; every other read-out is 145×33.
    timer.resize(style == tsHourGlass ? 60 : 145, style == tsHourGlass ? 90 : 33);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(12);
    timer.setFont(font);
    timer.SetColor(0x808080);
    timer.SetFontColor(0xA6CAF0);
    timer.SetEndMin(5);
    timer.SetIncrementStyle(isBack);
    timer.Start();
    // Moves both the wall and steady clocks 118 seconds past Start, and Tick lets the timer take
    // that time. Each read-out therefore shows a running timer rather than its starting value.
    clock.Advance(118 * 1000);
    timer.Tick();
    // The style is set only after the tick, so all four styles draw the same timer state.
    timer.SetDisplayStyle(style);
    timer.Paint();
    // Paint draws into the bitmap that TdxfTimer::WorkBitmap returns. Only the widget-sized
    // top-left part of it is copied out.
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
    // A size of 0 marks a read-out-like look drawn at 145×33. Analog looks are square at their
    // given size, for example 200×200.
    dxfClock.resize(look.size ? look.size : 145, look.size ? look.size : 33);
    // Analog faces get a 9-point Chinese face; the other looks get 12-point Tahoma.
    QFont font(look.size ? QStringLiteral("宋体") : QStringLiteral("Tahoma"));
    font.setPointSize(look.size ? 9 : 12);
    dxfClock.setFont(font);
    dxfClock.SetClockStyle(look.style);
    dxfClock.SetHoursDisplayStyle(look.hours);
    // Only the non-analog looks take the read-out colours used for the timers above.
    if (!look.size) dxfClock.SetFontColor(0xA6CAF0), dxfClock.SetColor(0x808080);
    dxfClock.HandOptions().SetHourHandWidth(4);
    dxfClock.HandOptions().SetMinHandWidth(2);
    dxfClock.SetActive(true);
    dxfClock.Paint();
    clocks.push_back(TdxfClock::ClockWorkBitmap().copy(0, 0, dxfClock.width(), dxfClock.height()));
  }

  // A contest's record, and the editor's form with the shipped Toastmasters.
  QTemporaryDir records;
  // The record's file lives in a temporary folder that is removed when main returns.
  contest::Record record(records.filePath(QStringLiteral("r.csv")));
  record.Begin(QStringLiteral("华语辩论赛 4 对 4"), QDateTime(QDate(2026, 12, 13), QTime(19, 30, 0)));
  const contest::RecordEntry rows[] = {{QStringLiteral("正方一辩 开篇立论"), QStringLiteral("张三"), 180, 180, 0, true,
                                        1, QTime(19, 30, 12), QStringLiteral("时间到")},
                                       {QStringLiteral("反方一辩 开篇立论"), QStringLiteral("李四"), 180, 171, 0, false,
                                        2, QTime(19, 33, 40), QStringLiteral("还剩三十秒")},
                                       {QStringLiteral("自由辩论"), QStringLiteral("正方"), 240, 236, 0, false, 9,
                                        QTime(19, 52, 3), QStringLiteral("还剩三十秒"), 7},
                                       {QStringLiteral("自由辩论"), QStringLiteral("反方"), 240, 240, 0, true, 9,
                                        QTime(19, 52, 3), QStringLiteral("时间到"), 6}};
  for (const contest::RecordEntry& row : rows) record.Add(row);
  std::vector<std::pair<const char*, QImage>> windows;
  {
    // The dialog is scoped so it is destroyed after its grab. processEvents lets the shown window
    // lay out and paint before grab captures it.
    RecordDialog dialog(record);
    dialog.show();
    QCoreApplication::processEvents();
    windows.push_back({"contest-record-sheet", dialog.grab().toImage()});
  }
  {
    // The format is read from the program's resources and written back to text, which the editor
    // opens under the given file name.
    const contest::ReadResult format = contest::ReadFormatFile(QStringLiteral(":/formats/toastmasters.json"));
    FormatEditor editor(contest::WriteFormat(*format.format), QStringLiteral("toastmasters.json"));
    editor.show();
    QCoreApplication::processEvents();
    windows.push_back({"format-editor", editor.grab().toImage()});
  }

  int failures = 0;
  for (const auto& [name, picture] : windows) {
    const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    // A window counts as one failure if its picture is blank or cannot be saved. Its path is
    // printed either way.
    if (Blank(picture) || !picture.save(path)) ++failures;
    std::printf("%s\n", qPrintable(path));
  }
  for (const auto& [name, pictures] : {std::pair{"readouts", readouts}, std::pair{"clocks", clocks}}) {
    // Each blank picture adds 1 to the failures through the bool.
    for (const QImage& p : pictures) failures += Blank(p);
    const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!Strip(pictures).save(path)) ++failures;
    std::printf("%s\n", qPrintable(path));
  }
  // Reports the whole run as a single test: 1 passed when nothing failed, otherwise 1 failed, and
  // the exit code matches.
  std::printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
  return failures ? 1 : 0;
}
