/*
 * Draws a clock control in one of four styles and keeps it current through a periodic timer that
 * calls Tick. Tick reads the offset time and, if any of hour, minute or second changed, repaints.
 * It then fires the change callbacks. For the analog style, Paint keeps the background, face and
 * dial in FDial, keyed by DialState, and draws only the hands over it. Tick then invalidates just
 * the area that HandsArea returns. Every clock paints into one shared bitmap that only grows.
 */
#include "clock/dxf_clock.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "timing/colors.h"
#include "timing/readout_drawing.h"
#include "timing/time_format.h"

using readout::Box;
using readout::RoundEven;

namespace {

// Index i sits at i*30 degrees, and OnDial puts 0 degrees straight below the centre. So i=0 is the
// bottom, "6", and i=1 at 30 degrees lies down and to the right, "5".
constexpr const char* kDecimalLabels[12] = {"6", "5", "4", "3", "2", "1", "12", "11", "10", "9", "8", "7"};
constexpr const char* kRomanLabels[12] = {"VI", "V", "IV", "III", "II", "I", "XII", "XI", "X", "IX", "VIII", "VII"};
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080, kSilver = 0xC0C0C0;
constexpr uint32_t kAqua = 0xFFFF00, kNavy = 0x800000, kBlue = 0xFF0000;

// One off-screen bitmap for every clock: it only grows.
QImage& SharedClockBitmap() {
  static QImage bitmap;
  return bitmap;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A filled square mark with its highlight and shadow.
void Mark(QPainter& p, int x, int y, int m, uint32_t light, uint32_t shadow, uint32_t face) {
  // The light square is shifted one pixel up-left and the shadow one pixel down-right. The face is
  // drawn last, over both, so only a one-pixel rim of each shows.
  readout::Fill(p, {x - m - 1, y - m - 1, x + m - 1, y + m - 1}, light);
  readout::Fill(p, {x - m + 1, y - m + 1, x + m + 1, y + m + 1}, shadow);
  readout::Fill(p, {x - m, y - m, x + m, y + m}, face);
}

}  // namespace

TdxfClock::TdxfClock(QWidget* owner, const ClockSource* clock, std::unique_ptr<PeriodicTimer> timer)
    : DxfPanel(owner), FSource(SystemClockSource::Or(clock)), FTimer(TickTimer(std::move(timer), [this] { Tick(); })) {
  resize(65, 19);
  // An inactive clock starts at a default TimeOfDay, because CurrentTime reads no clock until
  // SetActive(true).
  FClockTime = CurrentTime();
}

const QImage& TdxfClock::ClockWorkBitmap() { return SharedClockBitmap(); }

TimeOfDay TdxfClock::CurrentTime() const {
  if (!FActive) return {};
  const TimeOfDay now = FSource.Now().wall;
  // The offset parts may have any sign and size; only their total in seconds matters.
  const long long d = FOffsetHour * 3600LL + FOffsetMin * 60LL + FOffsetSec;
  if (d == 0) return now;
  // The offset may carry the time across midnight, either way.
  constexpr long long kDayMs = 86400LL * 1000;
  // The double modulo keeps a negative sum in range. For example, 00:00:30.250 with an offset of
  // -60 s gives -29750 ms, then 86370250 ms, which is 23:59:30.250.
  const long long ms = (((now.SecondsOfDay() + d) * 1000 + now.msec) % kDayMs + kDayMs) % kDayMs;
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
          static_cast<int>(ms % 1000)};
}

void TdxfClock::Tick() {
  const TimeOfDay old = FClockTime;
  FClockTime = CurrentTime();
  const bool hour = old.hour != FClockTime.hour, minute = old.minute != FClockTime.minute,
             second = old.second != FClockTime.second;
  // Over the dial drawn once, a new second changes only where the hands were
  // and are: a large clock sends far less to the display.
  if ((hour || minute || second) && FClockStyle == csAnalog && !FDial.isNull() && FDialKey == DialKey())
    update(HandsArea(old, FClockTime));
  else if (hour || minute || second)
    Refresh();
  // The callbacks fire after the repaint request, in the order hour, minute, second. A new hour
  // usually fires all three.
  if (hour && FOnHourChange) FOnHourChange(this, old, FClockTime);
  if (minute && FOnMinuteChange) FOnMinuteChange(this, old, FClockTime);
  if (second && FOnSecondChange) FOnSecondChange(this, old, FClockTime);
}

QString TdxfClock::FormattedTime() const {
  return FormatTime(FDisplayFormat, FClockTime.hour, FClockTime.minute, FClockTime.second);
}

void TdxfClock::Refresh() {
  if (FClockStyle != csRevolvingDrum) {
    update();
    return;
  }
  const QString t = FormattedTime();
  // The drum is told to turn only when there was an earlier text and the new one differs, so the
  // first display does not animate.
  TurnDrum(FDrumStep, !FLastText.isEmpty() && FLastText != t);
  FLastText = t;
}

void TdxfClock::RefreshIfInactive() {
  if (!FActive) Refresh();
}

void TdxfClock::SetDisplayFormat(const QString& v) {
  if (v == FDisplayFormat) return;
  FDisplayFormat = v;
  // An active clock shows the change at its next Tick, and only if a second passed, because Tick
  // refreshes only then.
  RefreshIfInactive();
}

void TdxfClock::SetClockStyle(TdxfClockStyle v) {
  if (v == FClockStyle) return;
  FClockStyle = v;
  RefreshIfInactive();
}

void TdxfClock::SetBorderColor(uint32_t v) {
  if (v == FBorderColor) return;
  FBorderColor = v;
  RefreshIfInactive();
}

void TdxfClock::SetDrawMask(bool v) {
  // Unlike the setters above, this always refreshes, even when the value is unchanged.
  FDrawMask = v;
  RefreshIfInactive();
}

void TdxfClock::SetClockFace(const QImage& picture) {
  // The window takes the picture at each of its paints: mostly the same one.
  if (picture == FClockFace) return;
  // The deep copy gets its own cacheKey, which DialKey folds in, so a new face rebuilds the dial.
  FClockFace = picture.copy();
  RefreshIfInactive();
}

void TdxfClock::SetHoursDisplayStyle(TdxfHoursDisplayStyle v) {
  FHoursDisplayStyle = v;
  RefreshIfInactive();
}

void TdxfClock::SetActive(bool v) {
  FActive = v;
  // Setting the value again still recomputes the time and repaints, even without a change.
  FTimer->SetEnabled(v);
  FClockTime = CurrentTime();
  Refresh();
}

int TdxfClock::DialRadius() const {
  const int cx = width() / 2, cy = height() / 2;
  const int r0 = cx < cy ? cx : cy;
  // Plain points need no text measurement, so the radius is just the half side minus the frame and
  // 10.
  if (FHoursDisplayStyle == dsPoints) return r0 - (FrameWidth() + 10);
  // The memo is reused only while size, style, frame width and font all match.
  if (FRadius.size == size() && FRadius.style == FHoursDisplayStyle && FRadius.frame == FrameWidth() &&
      FRadius.font == font())
    return FRadius.radius;
  const QFontMetrics fm(font());
  const int a = fm.height() / 2;
  const int b =
      fm.horizontalAdvance(FHoursDisplayStyle == dsRomanNumbers ? QStringLiteral("VIII") : QStringLiteral("12")) / 2;
  FRadius = {size(), font(), FHoursDisplayStyle, FrameWidth(),
             r0 - (static_cast<int>(std::sqrt(static_cast<double>(a * a + b * b))) + 4)};
  return FRadius.radius;
}

TdxfClock::DialState TdxfClock::DialKey() const {
  // The face is keyed by its cacheKey rather than its pixels, so the key stays cheap to compare
  // each second.
  return {size(),           devicePixelRatioF(),   font(),        FBorderColor,       ShownColor(),
          ShownFontColor(), FClockFace.cacheKey(), FDrawMask,     FHoursDisplayStyle, BevelInner(),
          BevelOuter(),     BevelWidth(),          BorderWidth(), BorderStyle()};
}

void TdxfClock::Paint() {
  QImage& bitmap = SharedClockBitmap();
  readout::GrowToFit(bitmap, width(), height(), devicePixelRatioF());
  const Box r{0, 0, width(), height()};
  const Box r2 = r.Shrunk(FrameWidth());
  auto background = [&](QPainter& p) {
    p.setFont(font());
    readout::Fill(p, r, FBorderColor);
    readout::Fill(p, r2, ShownColor());
    // The face is stretched over the inner area only; the frame area keeps the border colour.
    if (!FClockFace.isNull() && r2.Width() > 0 && r2.Height() > 0)
      p.drawImage(QRect(r2.left, r2.top, r2.Width(), r2.Height()), FClockFace);  // nearest neighbour
  };
  QPainter p(&bitmap);
  if (FClockStyle == csAnalog) {
    // A paint of part of the clock draws that part alone.
    if (PaintRegion().isValid() && PaintRegion() != rect()) p.setClipRect(PaintRegion());
    // The dial is rebuilt on any change to the key or after a non-analog paint cleared it.
    if (const DialState key = DialKey(); !(key == FDialKey) || FDial.isNull()) {
      // FDial is allocated in device pixels and tagged with the ratio, so it maps one to one onto
      // the shared bitmap.
      FDial = QImage(QSize(width(), height()) * devicePixelRatioF(), QImage::Format_RGB32);
      FDial.setDevicePixelRatio(devicePixelRatioF());
      QPainter d(&FDial);
      background(d);
      DrawDial(d);
      FDialKey = key;
    }
    p.drawImage(0, 0, FDial);
    DrawHands(p);
    Box frame = r;
    readout::DrawFrame(p, frame, *this, FBorderColor);
    return;
  }
  // Clearing FDial makes Tick fall back to full refreshes and forces a rebuild when the analog
  // style returns.
  FDial = QImage();
  background(p);
  const QString t = FormattedTime();
  switch (FClockStyle) {
    case csText:
      DrawCentredText(p, t, QRect(r2.left, r2.top, r2.Width(), r2.Height()));
      break;
    case csIndicator:
      readout::DrawIndicator(p, r2, t, ShownFontColor());
      break;
    case csAnalog:
    case csRevolvingDrum:
      break;
  }
  Box frame = r;
  readout::DrawFrame(p, frame, *this, FBorderColor);
  // The drum is drawn after the frame, over the inner area, from the last shown text and the
  // current step.
  if (FClockStyle == csRevolvingDrum)
    readout::DrawRevolvingDrum(p, r2, t, {FLastText, FDrumStep, true}, ShownColor(), ShownFontColor());
}

namespace {

QPoint OnDial(int cx, int cy, double degrees, double length) {
  // Positive sine moves right and positive cosine moves down, so rising angles run from the bottom
  // through the right to the top.
  return QPoint(cx + RoundEven(std::sin(Radians(degrees)) * length),
                cy + RoundEven(std::cos(Radians(degrees)) * length));
}

}  // namespace

void TdxfClock::DrawDial(QPainter& p) {
  const int cx = width() / 2, cy = height() / 2;
  const int R = DialRadius();
  // Minute marks appear only on dials wider than 70 px in radius. Their half-size grows by one for
  // each further 70, for example R=210 gives m=2.
  if (FDrawMask && R > 70) {
    const int m = std::max(1, R / 70 - 1);
    for (int i = 0; i < 60; ++i) {
      // Every fifth position is an hour position, left to the hour loop below.
      if (i % 5 == 0) continue;
      const QPoint pt = OnDial(cx, cy, i * 6, R);
      Mark(p, pt.x(), pt.y(), m, kWhite, kGrey, kSilver);
    }
  }
  if (!FDrawMask) return;
  const QFontMetrics fm(p.font());
  for (int i = 0; i < 12; ++i) {
    const QPoint pt = OnDial(cx, cy, i * 30, R);
    if (FHoursDisplayStyle == dsPoints) {
      Mark(p, pt.x(), pt.y(), std::max(1, R / 70), kAqua, kNavy, kBlue);
      continue;
    }
    const QString label =
        QString::fromLatin1(FHoursDisplayStyle == dsRomanNumbers ? kRomanLabels[i] : kDecimalLabels[i]);
    p.setPen(ColorFromBgr(ShownFontColor()));
    // The label is centred on its point: half its advance to the left, and its baseline placed so
    // that its box is vertically centred.
    p.drawText(pt.x() - fm.horizontalAdvance(label) / 2, pt.y() - fm.height() / 2 + fm.ascent(), label);
  }
}

std::vector<TdxfClock::Hand> TdxfClock::Hands(TimeOfDay time) const {
  const int cx = width() / 2, cy = height() / 2;
  const int R = DialRadius();
  const int h = time.hour, m = time.minute, s = time.second;
  // Over a phase's colour every hand takes the text's colour, which is
  // chosen to stand out from it.
  const bool shown = ColorsOverridden();
  std::vector<Hand> hands;
  auto hand = [&](int percent, double phi, uint32_t color, int penWidth) {
    // Lengths are percents of the dial radius: 80 percent of R=61 gives L=48.
    const int L = percent * R / 100;
    hands.push_back(
        {OnDial(cx, cy, 360 - phi, L / 7.0), OnDial(cx, cy, 180 - phi, L), shown ? ShownFontColor() : color, penWidth});
  };
  const TdxfHandOptions& o = FHandOptions;
  if (o.HourHandLenght() > 0)
    hand(o.HourHandLenght(), ((h % 12) + m / 60.0) * 30, o.HourHandColor(), o.HourHandWidth());
  if (o.MinHandLenght() > 0) hand(o.MinHandLenght(), (m + s / 60.0) * 6, o.MinHandColor(), o.MinHandWidth());
  // A zero length hides a hand, and the second hand is also hidden when ShowSecHand is off. The
  // order stays hour, minute, second, which HandsArea relies on.
  if (o.ShowSecHand() && o.SecHandLenght() > 0) hand(o.SecHandLenght(), s * 6.0, o.SecHandColor(), o.SecHandWidth());
  return hands;
}

QRegion TdxfClock::HandsArea(TimeOfDay from, TimeOfDay to) const {
  // The centre square covers the hub that DrawHands draws, plus two pixels.
  const int cx = width() / 2, cy = height() / 2, r = DialRadius() / 20;
  QRegion area(cx - r - 2, cy - r - 2, 2 * r + 4, 2 * r + 4);
  const std::vector<Hand> before = Hands(from), after = Hands(to);
  auto cover = [](const Hand& hand) {
    const int margin = hand.width / 2 + 2;
    // The margin of half the pen width plus 2 covers the pen and its antialiasing beyond the
    // segment's bounding box.
    return QRect(hand.tail, hand.tip).normalized().adjusted(-margin, -margin, margin, margin);
  };
  // A hand that stayed is drawn again wherever the others' areas cross it,
  // so only the hands that moved need their old and new places.
  for (size_t i = 0; i < after.size(); ++i) {
    // Hands are compared by index, which holds because both calls use the same options.
    const bool moved = i >= before.size() || before[i].tail != after[i].tail || before[i].tip != after[i].tip;
    if (!moved) continue;
    if (i < before.size()) area += cover(before[i]);
    area += cover(after[i]);
  }
  return area;
}

void TdxfClock::DrawHands(QPainter& p) {
  const int cx = width() / 2, cy = height() / 2;
  const int r = DialRadius() / 20;
  // Hands are drawn in order, so the second hand lies over the minute hand and the minute hand
  // over the hour hand.
  for (const Hand& hand : Hands(FClockTime))
    readout::Line(p, hand.tail.x(), hand.tail.y(), hand.tip.x(), hand.tip.y(), hand.color, hand.width);
  p.setPen(QPen(Qt::black, 1));
  // The hub takes the second hand's colour, or the text colour over a phase colour, and is drawn
  // last to cover where the hands meet.
  p.setBrush(ColorFromBgr(ColorsOverridden() ? ShownFontColor() : FHandOptions.SecHandColor()));
  p.drawEllipse(cx - r, cy - r, 2 * r - 1, 2 * r - 1);
  p.setBrush(Qt::NoBrush);
}

const QImage& TdxfClock::Bitmap() const { return SharedClockBitmap(); }
