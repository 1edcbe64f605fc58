/*
 * Turns the timer window's designed element places into an arrangement kept in the layout file,
 * scales it to a window, and picks the colours that show the turn's state. ReadPlaces starts from
 * DefaultPlaces and replaces whole rectangles from the file; Bounds and FitInto give one Fit whose
 * Place maps each rectangle into the window. TurnTint, PaletteOf and CuePalette choose background
 * and text, and ContrastRatio, Readable and Dimmed keep text legible on them.
 */
#include "ui/presentation.h"

#include <cmath>

#include "settings/window_limits.h"

namespace presentation {

Places DefaultPlaces() {
  Places places;
  for (size_t i = 0; i < kElementCount; ++i) places[i] = kElements[i].place;
  return places;
}

Places ReadPlaces(const IniFile& ini) {
  Places places = DefaultPlaces();
  for (size_t i = 0; i < kElementCount; ++i) {
    const QString name = QString::fromUtf16(kElements[i].name);
    QRect& r = places[i];
    auto read = [&](const char* suffix, int current) {
      return ini.ReadInteger(kSection, name + QLatin1String(suffix), current);
    };
    const int left = read(".Left", r.left()), top = read(".Top", r.top());
    const int width = read(".Width", r.width()), height = read(".Height", r.height());
    auto place = [](int v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; };
    // One pixel is what was kept for the elements an arrangement had no
    // place for: they take the default's.
    auto size = [](int v) { return v >= 2 && v <= kCoordinateLimit; };
    // All four values must pass, or the element keeps its whole default rectangle. A stored Width
    // of 1 for dxfTimer1 leaves it at (8, 44, 304, 88), even when its Left and Top are fine.
    if (place(left) && place(top) && size(width) && size(height)) r = QRect(left, top, width, height);
  }
  return places;
}

bool WritePlaces(IniFile& ini, const Places& places) {
  for (size_t i = 0; i < kElementCount; ++i) {
    const QString name = QString::fromUtf16(kElements[i].name);
    const QRect& r = places[i];
    // Stops at the first failed write and returns false; elements after it are not attempted.
    if (!ini.WriteInteger(kSection, name + QLatin1String(".Left"), r.left()) ||
        !ini.WriteInteger(kSection, name + QLatin1String(".Top"), r.top()) ||
        !ini.WriteInteger(kSection, name + QLatin1String(".Width"), r.width()) ||
        !ini.WriteInteger(kSection, name + QLatin1String(".Height"), r.height()))
      return false;
  }
  return true;
}

QRect Bounds(const Places& places) {
  QRect bounds;
  // The default QRect is null, and uniting a null rectangle with another gives the other, so the
  // first place seeds the bounds.
  for (const QRect& r : places) bounds = bounds.united(r);
  return bounds;
}

QRect Fit::Place(const QRect& designed) const {
  // Edges are scaled, not sizes: neighbours that touch still touch.
  const int left = static_cast<int>(std::lround(offset.x() + designed.left() * factor));
  const int top = static_cast<int>(std::lround(offset.y() + designed.top() * factor));
  // Right and bottom are computed from left plus width. With factor 2 and offset (10, 0),
  // dxfTimer1's (8, 44, 304, 88) becomes left 26, top 88, right 634 and bottom 264, so 608 by 176.
  const int right = static_cast<int>(std::lround(offset.x() + (designed.left() + designed.width()) * factor));
  const int bottom = static_cast<int>(std::lround(offset.y() + (designed.top() + designed.height()) * factor));
  return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

Fit FitInto(const QRect& bounds, const QSize& area) {
  if (bounds.isEmpty() || area.isEmpty()) return {};
  const qreal factor =
      std::min(static_cast<qreal>(area.width()) / bounds.width(), static_cast<qreal>(area.height()) / bounds.height());
  // Centres the scaled bounds on the axis that has room to spare. Bounds (0, 0, 320, 180) in 1920
  // × 1200 give factor min(6, 6.67) = 6 and offset (0, 60).
  const QPointF offset((area.width() - bounds.width() * factor) / 2 - bounds.left() * factor,
                       (area.height() - bounds.height() * factor) / 2 - bounds.top() * factor);
  return {factor, offset};
}

Tint TurnTint(long long standard, long long elapsed, long long alarm, bool overtimeShown) {
  if (overtimeShown) return Tint::TimeUp;
  // A plain stopwatch has no cue, so no colour.
  if (standard <= 0 || elapsed <= 0) return Tint::Normal;
  // With standard 300 and alarm 30, elapsed 280 leaves 20, which is under the alarm, so Warning.
  // Elapsed 300 leaves 0, so TimeUp.
  const long long left = standard - elapsed;
  if (left <= 0) return Tint::TimeUp;
  return left < alarm ? Tint::Warning : Tint::Normal;
}

Palette PaletteOf(Tint tint, Colours colours) {
  // The stage view's colours, so the window and the page agree.
  const bool safe = colours == Colours::Safe;
  switch (tint) {
    case Tint::Warning:
      return {safe ? QColor(0xE6, 0x9F, 0x00) : QColor(0xF5, 0xA6, 0x23), QColor(0x1A, 0x12, 0x00)};
    case Tint::TimeUp:
      return {safe ? QColor(0x8E, 0x1A, 0x6E) : QColor(0xA8, 0x16, 0x1B), QColor(0xFF, 0xFF, 0xFF)};
    case Tint::Normal:
      break;
  }
  return {QColor(0x10, 0x15, 0x1C), QColor(0xF4, 0xF6, 0xF8)};
}

std::optional<Palette> CuePalette(const QString& colour, Colours colours) {
  QColor background;
  // Amber and red reuse the turn's palettes. A "#" colour is taken as given, and any other string,
  // a colour name included, gives no palette.
  if (colour == QLatin1String("green"))
    background = colours == Colours::Safe ? QColor(0x0B, 0x4F, 0x9C) : QColor(0x16, 0x64, 0x2A);
  else if (colour == QLatin1String("amber"))
    return PaletteOf(Tint::Warning, colours);
  else if (colour == QLatin1String("red"))
    return PaletteOf(Tint::TimeUp, colours);
  else if (colour.startsWith(u'#') && QColor::isValidColorName(colour))
    background = QColor::fromString(colour);
  else
    return std::nullopt;
  const QColor dark(0x1A, 0x12, 0x00), light(0xFF, 0xFF, 0xFF);
  return Palette{background, ContrastRatio(dark, background) > ContrastRatio(light, background) ? dark : light};
}

namespace {

// Relative luminance: each sRGB channel is linearised, then the three are weighted for red, green
// and blue.
double Luminance(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The result does not depend on argument order; black against white gives (1 + 0.05) / (0 +
  // 0.05) = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& preferred, const Palette& palette) {
  return ContrastRatio(preferred, palette.background) >= kLeastContrast ? preferred : palette.text;
}

office_look::Ink LabelInkOn(const Palette& palette) { return {palette.text, Dimmed(palette.text, palette.background)}; }

QColor Dimmed(const QColor& text, const QColor& background) {
  // Between the text's colour and the background's, as near the background
  // as still reads; where the text itself barely reads, a step below it.
  const double full = ContrastRatio(text, background);
  // The target is kLeastLabelContrast when the text reaches 1.5 times it (6.75), otherwise two
  // thirds of the text's own contrast. White on black, at 21, aims for 4.5; a text at 6 aims for
  // 4.
  const double wanted = full >= kLeastLabelContrast * kDimming ? kLeastLabelContrast : full / kDimming;
  auto mix = [&](double t) {
    auto channel = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
    return QColor(channel(text.red(), background.red()), channel(text.green(), background.green()),
                  channel(text.blue(), background.blue()));
  };
  double near = 0, far = 1;  // the contrast falls from the text's to none along the mix
  // Bisection over the mix fraction. near starts at the text itself and only moves to fractions
  // that still reach the target, so mix(near) keeps it; twenty halvings narrow the edge to about
  // one part in a million.
  for (int step = 0; step < 20; ++step) {
    const double t = (near + far) / 2;
    (ContrastRatio(mix(t), background) >= wanted ? near : far) = t;
  }
  return mix(near);
}

}  // namespace presentation
