#pragma once

#include <QFont>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "timing/dxf_panel.h"

// The drawing routines of the read-outs, shared by the interval timer and the
// clock. Colours are 0x00BBGGRR; rectangles exclude their right and bottom
// edges; lines exclude their end point.
namespace readout {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Box Shrunk(int k) const { return {left + k, top + k, right - k, bottom - k}; }
};

// Rounds to the nearest integer, halves to the even one.
int RoundEven(double v);

// from + (to - from) * step / count for each of red, green and blue.
uint32_t BlendColor(uint32_t from, uint32_t to, int count, int step);

struct BevelColors {
  uint32_t light, dark;
};
BevelColors BevelsOf(uint32_t borderColor);

void Fill(QPainter& p, const Box& r, uint32_t color);
void Pixel(QPainter& p, int x, int y, uint32_t color);
// A line of the given width; one pixel wide it excludes its end point, wider
// it has round ends.
void Line(QPainter& p, int x1, int y1, int x2, int y2, uint32_t color, int width = 1);

// n outlines, each a pixel inside the last, top and left edges in `top`,
// bottom and right edges in `bottom`; then r is n pixels smaller all round.
void Frame3D(QPainter& p, Box& r, uint32_t top, uint32_t bottom, int n);

// The panel's outer bevel, border and inner bevel on r, each step shrinking
// it; the bevel colours come from `borderColor`.
void DrawFrame(QPainter& p, Box& r, const DxfPanel& panel, uint32_t borderColor);

// Grows a shared work bitmap to hold a control of w x h logical pixels at the
// device's pixel ratio, so a scaled screen gets a sharp picture. It never
// shrinks; it is made anew when the ratio changes.
void GrowToFit(QImage& bitmap, int w, int h, qreal pixelRatio = 1);

// Copies the part `region` of a work bitmap onto the control, one rectangle
// at a time: a plain copy each, where a copy through a many-sided clip is
// drawn line by line (and, large, handed to helper threads the painter waits
// for, waking the program several times a second).
void CopyOut(QPainter& p, const QImage& bitmap, const QRegion& region);

// `font` at the largest pixel size at which `text` fits in r2 (with a
// little room), measured as DrawIndicator lays it out when `segmented`, else
// as plain text.
QFont FitFont(const QFont& font, const QString& text, const Box& r2, bool segmented);

// The left and right edge of each character of `text` as DrawIndicator
// lays it out in r2 with the font of `fm`.
std::vector<std::pair<int, int>> IndicatorSpans(const QFontMetrics& fm, const Box& r2, const QString& text);

// The seven segments of a digit in a cell, in `color`.
void DrawSegmentDigit(QPainter& p, const Box& cell, int digit, uint32_t color);
// Where the strokes lit in one of the two digits and not in the other lie:
// all that changes in the cell from `from` to `to`.
QRegion ChangedSegments(const Box& cell, int from, int to);
// The cell of a segment digit whose span is [left, right) in r2, with the font of `fm`.
Box DigitCell(const QFontMetrics& fm, const Box& r2, int left, int right);
// The read-out as seven-segment digits and font colons, centred in r2, with
// the painter's font.
void DrawIndicator(QPainter& p, const Box& r2, const QString& text, uint32_t fontColor);

struct Drum {
  QString lastText;
  int step = 10;        // 1..10
  bool forward = true;  // the old character rolls down, the new comes from above
};
// The read-out rolling like a counter drum, bent over r2.
void DrawRevolvingDrum(QPainter& p, const Box& r2, const QString& text, const Drum& drum, uint32_t color,
                       uint32_t fontColor);

struct HourGlass {
  int width = 0, height = 0;
  uint32_t borderColor = 0xC0C0C0;
  int endTotal = 1, elapsed = 0;
  bool running = false;
};
void DrawHourGlass(QPainter& p, const HourGlass& glass);

}  // namespace readout
