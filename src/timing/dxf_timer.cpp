#include "timing/dxf_timer.h"

#include <QPainter>

#include "timing/colors.h"
#include "timing/readout_drawing.h"
#include "timing/time_format.h"

namespace {

// How far the wall clock may run ahead of the steady clock between two samples
// before we call it a step: the two clocks are read one after the other, and
// the system may slew the wall clock a little.
constexpr int64_t kClockSlackMs = 250;

}  // namespace

TdxfTimer::TdxfTimer(QWidget* owner, const ClockSource* clock, std::unique_ptr<PeriodicTimer> timer)
    : DxfPanel(owner), FClock(SystemClockSource::Or(clock)), FTimer(TickTimer(std::move(timer), [this] { Tick(); })) {
  resize(85, 25);
}

void TdxfTimer::Start() {
  if (EndTotal() > 0 && FElapsed == EndTotal()) FElapsed = 0;
  FRunning = true;
  FTimer->SetEnabled(true);
  FLastSample = FClock.Now();
  Refresh();
}

QFont TdxfTimer::DrawingFont(const QString& text) const {
  return FFitToBox ? readout::FitFont(font(), text, readout::Box{0, 0, width(), height()}.Shrunk(FrameWidth()),
                                      FDisplayStyle == tsIndicator)
                   : font();
}

void TdxfTimer::UpdateChanged() {
  const QString text = ShownText();
  // A large read-out repainted whole each second sends megabytes to the
  // display: the cells of the characters that changed are enough.
  if (FDisplayStyle != tsIndicator || FPaintedText.size() != text.size() || FPaintedSize != size() ||
      DrawingFont(text) != DrawingFont(FPaintedText))
    return update();
  const readout::Box r2 = readout::Box{0, 0, width(), height()}.Shrunk(FrameWidth());
  const QFontMetrics fm(DrawingFont(text));
  const auto spans = readout::IndicatorSpans(fm, r2, text);
  QRegion changed;
  auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == FPaintedText[i]) continue;
    // One digit to another: only the strokes that go on or off.
    if (digit(text[i]) && digit(FPaintedText[i]))
      changed += readout::ChangedSegments(readout::DigitCell(fm, r2, spans[i].first, spans[i].second),
                                          FPaintedText[i].unicode() - u'0', text[i].unicode() - u'0');
    else
      changed += QRect(spans[i].first, r2.top, spans[i].second - spans[i].first, r2.Height());
  }
  if (changed.isEmpty()) return;
  update(changed);
  FPaintedText = text;  // as the screen will show it
}

void TdxfTimer::Stop() {
  FRunning = false;
  FTimer->SetEnabled(false);
  update();
}

void TdxfTimer::Reset() {
  FElapsed = 0;
  FLastSample = FClock.Now();
  Refresh();
}

void TdxfTimer::SetElapsed(int seconds) {
  FElapsed = seconds;
  FLastSample = FClock.Now();
  Refresh();
}

void TdxfTimer::Tick() {
  const ClockSample now = FClock.Now();
  const TimeOfDay last = FLastSample.wall;
  int d = now.wall.SecondsOfDay() - last.SecondsOfDay();
  if (d < 0) d += kSecondsPerDay;  // the day wrapped
  if (d == 0) return;

  // A wall clock that was stepped (set back, set forward, a time-zone change)
  // must not be counted: never count more seconds than really passed.
  const int64_t passedMs = now.steadyMs - FLastSample.steadyMs;
  const int64_t allowed = std::max<int64_t>(0, (last.msec + passedMs + kClockSlackMs) / 1000);
  const int counted = d <= allowed ? d : static_cast<int>(allowed);
  FLastSample = now;
  if (counted == 0) return;

  FElapsed += counted;
  Refresh();
  if (FOnHourChange && last.hour != now.wall.hour) FOnHourChange(this);
  if (FOnMinuteChange && last.minute != now.wall.minute) FOnMinuteChange(this);
  // A gap of whole minutes leaves the seconds field as it was, yet seconds
  // were counted: the handlers must still see them, or a turn could pass its
  // end without its time-up cue.
  if (FOnSecondChange) FOnSecondChange(this);
  if (EndTotal() > 0 && FElapsed >= EndTotal()) {
    Stop();
    if (FOnEndOfTime) FOnEndOfTime(this);
  }
}

void TdxfTimer::Refresh() {
  if (FDisplayStyle != tsRevolvingDrum) return UpdateChanged();
  TurnDrum(FDrumStep, ReadoutText() != FLastText);
  FLastText = ReadoutText();
}

TdxfTimer::HMS TdxfTimer::ElapsedAsTime() const {
  const int s = FElapsed % kSecondsPerDay;
  if (s < 0) return {};
  return {s / 3600, (s % 3600) / 60, s % 60};
}

QString TdxfTimer::ReadoutText() const {
  int v = FIncrementStyle == isBack ? EndTotal() - FElapsed : FElapsed;
  // Past a lowered end time the countdown goes negative: show how far past.
  const bool negative = v < 0;
  const int s = (negative ? -v : v) % kSecondsPerDay;
  const QString text = FormatTime(FDisplayFormat, s / 3600, (s % 3600) / 60, s % 60);
  return negative ? u'-' + text : text;
}

void TdxfTimer::RefreshIfStopped() {
  if (!FRunning) Refresh();
}

void TdxfTimer::SetBorderColor(uint32_t color) {
  if (color == FBorderColor) return;
  FBorderColor = color;
  RefreshIfStopped();
}

void TdxfTimer::SetDisplayFormat(const QString& format) {
  FDisplayFormat = format;
  RefreshIfStopped();
}

void TdxfTimer::SetFitToBox(bool fit) {
  FFitToBox = fit;
  update();
}

void TdxfTimer::SetShownPrefix(const QString& prefix) {
  FShownPrefix = prefix;
  update();
}

void TdxfTimer::SetZeroHoursHidden(bool hidden) {
  FZeroHoursHidden = hidden;
  update();
}

QString TdxfTimer::Shown(QString readout) const {
  if (FZeroHoursHidden && FDisplayFormat.startsWith(u"hh:")) {
    const qsizetype hours = readout.startsWith(u'-') ? 1 : 0;
    if (QStringView(readout).mid(hours, 3) == u"00:") readout.remove(hours, 3);
  }
  return FShownPrefix + readout;
}

void TdxfTimer::SetEndPart(int TdxfTimer::*part, int v) {
  const int old = this->*part;
  this->*part = v;
  const int64_t total = TotalOf(FEndHour, FEndMin, FEndSec);
  if (total < 0 || total >= kSecondsPerDay) {
    this->*part = old;
    return;
  }
  if (total == 0) {
    FIncrementStyle = isForward;
    if (FDisplayStyle == tsHourGlass) FDisplayStyle = tsText;
  }
  RefreshIfStopped();
}

void TdxfTimer::SetEndHour(int v) { SetEndPart(&TdxfTimer::FEndHour, v); }
void TdxfTimer::SetEndMin(int v) { SetEndPart(&TdxfTimer::FEndMin, v); }
void TdxfTimer::SetEndSec(int v) { SetEndPart(&TdxfTimer::FEndSec, v); }

void TdxfTimer::SetDisplayStyle(TdxfTimerStyle style) {
  if (style == tsHourGlass && EndTotal() <= 0) return;
  FDisplayStyle = style;
  Refresh();
}

void TdxfTimer::SetIncrementStyle(TdxfIncrementStyle style) {
  FIncrementStyle = EndTotal() > 0 ? style : isForward;
  RefreshIfStopped();
}

namespace {

// One off-screen bitmap for every interval timer: it only grows.
QImage& SharedWorkBitmap() {
  static QImage bitmap;
  return bitmap;
}

}  // namespace

const QImage& TdxfTimer::WorkBitmap() { return SharedWorkBitmap(); }

void TdxfTimer::Paint() {
  QImage& bitmap = SharedWorkBitmap();
  readout::GrowToFit(bitmap, width(), height(), devicePixelRatioF());
  QPainter p(&bitmap);
  readout::Box r{0, 0, width(), height()};
  const QString t = ShownText();
  // A paint of part of the control draws that part alone.
  if (PaintRegion().isValid() && PaintRegion() != rect()) {
    p.setClipRect(PaintRegion());
  } else {
    FPaintedText = t;
    FPaintedSize = size();
  }
  readout::Fill(p, r, ShownColor());
  const readout::Box r2 = r.Shrunk(FrameWidth());
  p.setFont(DrawingFont(t));
  switch (FDisplayStyle) {
    case tsText:
      DrawCentredText(p, t);
      break;
    case tsIndicator:
      readout::DrawIndicator(p, r2, t, ShownFontColor());
      break;
    case tsHourGlass:
      readout::DrawHourGlass(p, {width(), height(), FBorderColor, EndTotal(), FElapsed, FRunning});
      return;
    case tsRevolvingDrum:
      break;
  }
  readout::DrawFrame(p, r, *this, FBorderColor);
  if (FDisplayStyle == tsRevolvingDrum) {
    const QString last = FLastText.isEmpty() ? FLastText : Shown(FLastText);
    readout::DrawRevolvingDrum(p, r2, t, {last, FDrumStep, FIncrementStyle == isForward}, ShownColor(),
                               ShownFontColor());
  }
}

const QImage& TdxfTimer::Bitmap() const { return SharedWorkBitmap(); }
