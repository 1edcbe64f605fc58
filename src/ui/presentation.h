#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

#include "settings/ini_file.h"

// 演示模式: the timer window's elements arranged for a hall, scaled
// together to fill the window, in colours that say where the turn stands.
namespace presentation {

// The elements the arrangement places, by their names in the timer window.
inline constexpr const char16_t* kElements[] = {u"dxfClock1", u"dxfTimer1",    u"AALabel1",  u"dxfTimer2",
                                                u"cxlabel1",  u"SegmentLabel", u"SideNameA", u"SideTimerA",
                                                u"SideNameB", u"SideTimerB"};
inline constexpr size_t kElementCount = std::size(kElements);
using Places = std::array<QRect, kElementCount>;  // designed, unscaled; in the order of kElements

// A landscape arrangement whose main read-out takes half the height: the
// window's own layout is a narrow column whose read-out, scaled to a
// screen, would stay a tenth of its height.
Places DefaultPlaces();
// The section of the layout file that keeps the arrangement.
inline const QString kSection = QStringLiteral("Presentation");
// What the file holds, element by element; values missing or out of range
// keep the default's.
Places ReadPlaces(const IniFile& ini);
bool WritePlaces(IniFile& ini, const Places& places);

// The smallest rectangle holding every place.
QRect Bounds(const Places& places);

// One factor for both directions, the smaller of the width and height
// ratios, and the offset that centres the scaled bounds in the area.
struct Fit {
  qreal factor = 1;
  QPointF offset;
  QRect Place(const QRect& designed) const;
};
Fit FitInto(const QRect& bounds, const QSize& area);

// Where the turn stands, as its colours say it: from the warning until
// time-up, and from time-up through the overtime until Reset.
enum class Tint { Normal, Warning, TimeUp };
Tint TurnTint(long long standard, long long elapsed, long long alarm, bool overtimeShown);

struct Palette {
  QColor background, text;
};
Palette PaletteOf(Tint tint);
// A 赛程 cue's colour ("green", "amber", "red", "#RRGGBB") as a background
// with the text that stands out most on it; none for no colour.
std::optional<Palette> CuePalette(const QString& colour);

// The contrast ratio of two colours as the web's accessibility rules define it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double kLeastContrast = 7;
// `preferred` where it stands out from `background` by kLeastContrast, else
// the palette's text colour.
QColor Readable(const QColor& preferred, const Palette& palette);

}  // namespace presentation
