#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

#include "settings/ini_file.h"
#include "ui/office_look.h"

// 演示模式: the timer window's elements arranged for a hall, scaled
// together to fill the window, in colours that say where the turn stands.
namespace presentation {

// The elements the arrangement places, by their names in the timer window,
// each with its place on a 16:9 canvas of 320 x 180: the clock small in the
// top-left corner, the 赛程's segment and the date beside it, the read-out
// across the middle, then the prompt line and the overtime. A 自由辩论's two
// clocks share the read-out's band, each side's name above its clock. The
// landscape arrangement gives the read-out half the height: the window's own
// layout is a narrow column whose read-out, scaled to a screen, would stay a
// tenth of its height.
struct Element {
  const char16_t* name;
  QRect place;
};
inline constexpr Element kElements[] = {
    {u"dxfClock1", QRect(6, 4, 36, 36)},
    {u"dxfTimer1", QRect(8, 44, 304, 88)},
    {u"AALabel1", QRect(0, 134, 320, 18)},
    {u"dxfTimer2", QRect(96, 154, 128, 24)},
    {u"cxlabel1", QRect(48, 23, 224, 17)},
    {u"SegmentLabel", QRect(48, 3, 224, 18)},
    // The names' places are taller than their text: the ▶ before the side that
    // holds the floor comes from a face with a taller line.
    {u"SideNameA", QRect(8, 40, 148, 24)},
    {u"SideTimerA", QRect(8, 64, 148, 68)},
    {u"SideNameB", QRect(164, 40, 148, 24)},
    {u"SideTimerB", QRect(164, 64, 148, 68)},
    // The phase in a word, beside the overtime: colour is never alone.
    {u"PhaseLabel", QRect(228, 154, 88, 24)},
    // A 赛程 speech's protected time and point of information, as large,
    // across from the phase's word.
    {u"PoiLabel", QRect(4, 154, 88, 24)},
};
inline constexpr size_t kElementCount = std::size(kElements);
using Places = std::array<QRect, kElementCount>;  // designed, unscaled; in the order of kElements

// The places of kElements.
Places DefaultPlaces();
// The section of the layout file that keeps the arrangement.
inline const QString kSection = QStringLiteral("Presentation");
// Its key for the colour-blind-safe colours: 1 on, otherwise off.
inline const QString kSafeColoursKey = QStringLiteral("SafeColours");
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
// The usual colours, or ones that colour-blind eyes tell apart: blue, orange
// and magenta in place of green, amber and red.
enum class Colours { Usual, Safe };
Palette PaletteOf(Tint tint, Colours colours = Colours::Usual);
// A 赛程 cue's colour ("green", "amber", "red", "#RRGGBB") as a background
// with the text that stands out most on it; none for no colour. A colour
// given by number stays as it is.
std::optional<Palette> CuePalette(const QString& colour, Colours colours = Colours::Usual);

// The contrast ratio of two colours as the web's accessibility rules define it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double kLeastContrast = 7;
// `preferred` where it stands out from `background` by kLeastContrast, else
// the palette's text colour.
QColor Readable(const QColor& preferred, const Palette& palette);

// The colours of buttons' labels on a palette's background: enabled in its
// text colour, disabled visibly dimmer and, where the text leaves room,
// still at kLeastLabelContrast.
inline constexpr double kLeastLabelContrast = 4.5;
inline constexpr double kDimming = 1.5;  // the least ratio of the enabled labels' contrast to the disabled ones'
office_look::Ink LabelInkOn(const Palette& palette);
// `text` dimmed towards `background` as those disabled labels are: what
// waits, beside what runs.
QColor Dimmed(const QColor& text, const QColor& background);

}  // namespace presentation
