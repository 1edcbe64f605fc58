/*
 * Draws the timer read-outs with QPainter: colour blends, bevelled frames, seven-segment digits
 * and their changed strokes, a fitted font, a revolving drum and an hourglass. Colours stay
 * 0x00BBGGRR until handed to Qt. Frame3D and DrawFrame shrink the box they are given, so callers
 * draw inside what is left. IndicatorSpans and DigitCell lay out cells as DrawIndicator does, so a
 * partial repaint can cover just the changed ones.
 */
#include "timing/readout_drawing.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "timing/colors.h"

namespace readout {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kOlive = 0x008080;

// Segment a in bit 0 to g in bit 6.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The byte of a 0x00BBGGRR colour at `shift`: 0 for red, 8 for green, 16 for blue.
int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

// The default rounding mode rounds halves to even: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Each channel moves step/count of the way, truncated: white to black at step 1 of 4 gives 255 -
// 63.75, so 191. A step outside 0..count is clamped per channel, and count 0 returns `from`.
uint32_t BlendColor(uint32_t from, uint32_t to, int count, int step) {
  if (count == 0) return from;
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const int a = Channel(from, shift), b = Channel(to, shift);
    const int v = static_cast<int>(a + (b - a) * static_cast<double>(step) / count);
    out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
  }
  return out;
}

// Light is a quarter of the way from white to the border colour, and dark two thirds from black:
// 0xC0C0C0 gives 239 and 128 per channel.
BevelColors BevelsOf(uint32_t borderColor) {
  return {BlendColor(kWhite, borderColor, 4, 1), BlendColor(kBlack, borderColor, 3, 2)};
}

void Fill(QPainter& p, const Box& r, uint32_t color) {
  if (r.Width() > 0 && r.Height() > 0) p.fillRect(r.left, r.top, r.Width(), r.Height(), ColorFromBgr(color));
}

void Pixel(QPainter& p, int x, int y, uint32_t color) { p.fillRect(x, y, 1, 1, ColorFromBgr(color)); }

void Line(QPainter& p, int x1, int y1, int x2, int y2, uint32_t color, int width) {
  // A thin upright or level line on a plain screen is a rectangle: filled,
  // the same pixels as the pen's (from the lower end up to, not including, the higher; one
  // pixel when both are one) at a third of the cost, and the read-outs are
  // made of such lines.
  if (width <= 1 && (x1 == x2 || y1 == y2) && !p.testRenderHint(QPainter::Antialiasing) &&
      p.transform().type() <= QTransform::TxTranslate && p.device()->devicePixelRatio() == 1) {
    // Example: (2,3) to (2,8) fills x 2, y 3 to 7. Equal ends give one pixel.
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    p.fillRect(QRect(left, top, std::max(std::max(x1, x2) - left, 1), std::max(std::max(y1, y2) - top, 1)),
               ColorFromBgr(color));
    return;
  }
  QPen pen(ColorFromBgr(color));
  pen.setWidth(width);
  pen.setCapStyle(width <= 1 ? Qt::FlatCap : Qt::RoundCap);
  p.setPen(pen);
  p.drawLine(x1, y1, x2, y2);
}

// Draws n one-pixel rings from the outside in and leaves `r` as the area inside them. The right
// and bottom edges run to the corners, so the top-right and bottom-left pixels take `bottom`. It
// stops early once the box is empty.
void Frame3D(QPainter& p, Box& r, uint32_t top, uint32_t bottom, int n) {
  for (int i = 0; i < n && r.Width() > 0 && r.Height() > 0; ++i) {
    const int l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
    Fill(p, {l, t, l + 1, b}, top);   // left edge, but its last pixel
    Fill(p, {l, t, rt, t + 1}, top);  // top edge, but its last pixel
    Fill(p, {rt, t, rt + 1, b + 1}, bottom);
    Fill(p, {l, b, rt + 1, b + 1}, bottom);
    r = r.Shrunk(1);
  }
}

// Each stage shrinks `r`. A lowered bevel puts the dark colour at top left.
void DrawFrame(QPainter& p, Box& r, const DxfPanel& panel, uint32_t borderColor) {
  const BevelColors bevel = BevelsOf(borderColor);
  // A space bevel is drawn as a raised one.
  auto drawBevel = [&](DxfPanel::TBevelCut kind) {
    if (kind == DxfPanel::bvNone) return;
    const bool lowered = kind == DxfPanel::bvLowered;
    Frame3D(p, r, lowered ? bevel.dark : bevel.light, lowered ? bevel.light : bevel.dark, panel.BevelWidth());
  };
  drawBevel(panel.BevelOuter());
  Frame3D(p, r, borderColor, borderColor, panel.BorderWidth());
  drawBevel(panel.BevelInner());
}

// Sizes are in device pixels, rounded up: 85 by 25 at ratio 1.5 needs 128 by 38. At the same ratio
// the bitmap only grows, side by side; at another ratio it is replaced at the exact size. Contents
// are lost and the new bitmap is black.
void GrowToFit(QImage& bitmap, int w, int h, qreal pixelRatio) {
  const int dw = static_cast<int>(std::ceil(w * pixelRatio));
  const int dh = static_cast<int>(std::ceil(h * pixelRatio));
  const bool sameRatio = bitmap.isNull() || bitmap.devicePixelRatio() == pixelRatio;
  if (sameRatio && bitmap.width() >= dw && bitmap.height() >= dh) return;
  QImage grown(sameRatio ? std::max(bitmap.width(), dw) : dw, sameRatio ? std::max(bitmap.height(), dh) : dh,
               QImage::Format_RGB32);
  grown.fill(Qt::black);
  grown.setDevicePixelRatio(pixelRatio);
  bitmap = grown;
}

void CopyOut(QPainter& p, const QImage& bitmap, const QRegion& region) {
  const qreal ratio = bitmap.devicePixelRatio();
  for (const QRect& r : region) {
    p.setClipRect(r);
    // The source is scaled because the bitmap is in device pixels and `r` is logical.
    p.drawImage(QRectF(r), bitmap, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
  }
}

namespace {

bool Segmented(QChar c) { return c >= u'0' && c <= u'9'; }

// The width DrawIndicator gives `text`: every digit as wide as an H.
int IndicatorWidth(const QFontMetrics& fm, const QString& text) {
  const int cw = fm.horizontalAdvance(QLatin1Char('H'));
  int total = 0;
  // Example: "12:34" is four H widths plus the colon's advance.
  for (QChar c : text) total += Segmented(c) ? cw : fm.horizontalAdvance(c);
  return total;
}

}  // namespace

QFont FitFont(const QFont& font, const QString& text, const Box& r2, bool segmented) {
  // A tenth of the height is left as margin, and a twentieth of the width.
  const int width = r2.Width() * 19 / 20, height = r2.Height() * 9 / 10;
  QFont fitted = font;
  if (width <= 0 || height <= 0) return fitted;
  auto fits = [&](int pixels) {
    fitted.setPixelSize(pixels);
    const QFontMetrics fm(fitted);
    return fm.height() <= height && (segmented ? IndicatorWidth(fm, text) : fm.horizontalAdvance(text)) <= width;
  };
  // Glyphs scale almost in proportion: a guess from a measure at 100
  // pixels, then a few steps down to the first size that fits.
  constexpr int kMeasure = 100;
  fitted.setPixelSize(kMeasure);
  const QFontMetrics fm(fitted);
  const int measuredWidth = std::max(1, segmented ? IndicatorWidth(fm, text) : fm.horizontalAdvance(text));
  // Example: text 250 wide and 117 high at 100 px gives min(76, 38) = 38. The loop only steps
  // down, and it stops at 1 px even if nothing fits.
  int pixels = std::max(1, std::min(kMeasure * width / measuredWidth, kMeasure * height / std::max(1, fm.height())));
  while (pixels > 1 && !fits(pixels)) --pixels;
  fitted.setPixelSize(pixels);
  return fitted;
}

namespace {

// A digit cell's seven strokes (a to g) and their width.
struct Strokes {
  int width;
  int lines[7][4];
};

// The pen is a ninth of the cell height, made odd: 40 gives 4, then 3. The shrunk cell leaves room
// for round caps. Strokes 0, 3 and 6 are the top, bottom and middle bars, and upright strokes stop
// a pen width short of them.
Strokes StrokesOf(const Box& cell) {
  int w = cell.Height() / 9;
  if (w % 2 == 0) --w;
  if (w < 1) w = 1;
  const Box d = cell.Shrunk(w);
  const int L = d.left, T = d.top, Rt = d.right, B = d.bottom, m = d.Height() / 2;
  return {w,
          {{L + w, T, Rt - w, T},
           {Rt, T + w, Rt, T + m - w},
           {Rt, T + m + w, Rt, B - w},
           {L + w, B, Rt - w, B},
           {L, T + m + w, L, B - w},
           {L, T + w, L, T + m - w},
           {L + w, T + m, Rt - w, T + m}}};
}

}  // namespace

void DrawSegmentDigit(QPainter& p, const Box& cell, int digit, uint32_t color) {
  const Strokes strokes = StrokesOf(cell);
  // `digit` indexes the table, so it must be 0 to 9.
  const uint8_t lit = kSegments[digit];
  for (int s = 0; s < 7; ++s)
    if (lit & (1 << s))
      Line(p, strokes.lines[s][0], strokes.lines[s][1], strokes.lines[s][2], strokes.lines[s][3], color, strokes.width);
}

QRegion ChangedSegments(const Box& cell, int from, int to) {
  const Strokes strokes = StrokesOf(cell);
  // Round caps reach half the width past each end; a pixel more for the pen's rounding.
  const int reach = strokes.width / 2 + 1;
  QRegion changed;
  // Only strokes lit in one digit and not the other are kept.
  const uint8_t differ = kSegments[from] ^ kSegments[to];
  for (int s = 0; s < 7; ++s) {
    if (!(differ & (1 << s))) continue;
    const int* l = strokes.lines[s];
    changed += QRect(QPoint(std::min(l[0], l[2]) - reach, std::min(l[1], l[3]) - reach),
                     QPoint(std::max(l[0], l[2]) + reach, std::max(l[1], l[3]) + reach));
  }
  return changed;
}

// Uses the same centring and widths as DrawIndicator; a change to one layout must be made in both.
std::vector<std::pair<int, int>> IndicatorSpans(const QFontMetrics& fm, const Box& r2, const QString& text) {
  const int cw = fm.horizontalAdvance(QLatin1Char('H'));
  std::vector<std::pair<int, int>> spans;
  int x = r2.left + (r2.Width() - IndicatorWidth(fm, text)) / 2;
  for (QChar c : text) {
    const int width = Segmented(c) ? cw : fm.horizontalAdvance(c);
    spans.emplace_back(x, x + width);
    x += width;
  }
  return spans;
}

Box DigitCell(const QFontMetrics& fm, const Box& r2, int left, int right) {
  const int S = fm.height();
  // One font height tall, centred in r2 like DrawIndicator's row.
  const int y0 = r2.top + (r2.Height() - S) / 2;
  return {left, y0, right, y0 + S};
}

void DrawIndicator(QPainter& p, const Box& r2, const QString& text, uint32_t fontColor) {
  const QFontMetrics fm(p.font());
  const int S = fm.height();
  const int y0 = r2.top + (r2.Height() - S) / 2;
  const int cw = fm.horizontalAdvance(QLatin1Char('H'));
  // Only the ASCII digits have segment figures; any other character, other
  // scripts' digits included, is drawn and measured as text.
  int x = r2.left + (r2.Width() - IndicatorWidth(fm, text)) / 2;
  // A repaint of the changed figures alone skips the others (the separators' text is the dearest to draw).
  const QRect painted = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : QRect();
  for (QChar c : text) {
    const int width = Segmented(c) ? cw : fm.horizontalAdvance(c);
    if (painted.isValid() && !painted.intersects(QRect(x, y0, width, S))) {
      x += width;
      continue;
    }
    if (Segmented(c)) {
      DrawSegmentDigit(p, DigitCell(fm, r2, x, x + cw), c.unicode() - u'0', fontColor);
      x += cw;
      continue;
    }
    p.save();
    p.setClipRect(x, y0, width, S);
    p.setPen(ColorFromBgr(fontColor));
    p.drawText(x, y0 + fm.ascent(), QString(c));
    p.restore();
    x += width;
  }
}

void DrawRevolvingDrum(QPainter& p, const Box& r2, const QString& text, const Drum& drum, uint32_t color,
                       uint32_t fontColor) {
  const int Wd = r2.Width(), H = r2.Height();
  if (Wd <= 0 || H <= 0) return;
  QImage b(Wd, H, QImage::Format_RGB32);
  // The background runs from two thirds toward white at the top to half toward black at the
  // bottom.
  const uint32_t c1 = BlendColor(color, kWhite, 3, 2), c2 = BlendColor(color, kBlack, 2, 1);
  {
    QPainter q(&b);
    q.setFont(p.font());
    for (int y = 0; y < H; ++y) Fill(q, {0, y, Wd, y + 1}, BlendColor(c1, c2, H, y));
    const QFontMetrics fm(q.font());
    const int n = static_cast<int>(text.size());
    const int u = H / 10, s = drum.step;
    int x = 0;
    for (int i = 1; i <= n; ++i) {
      // Shares the width left among the columns left, one pixel apart: 60 wide with three
      // characters gives 20, 20 and 18.
      const int wi = RoundEven(static_cast<double>(Wd - x) / (n - i + 1));
      const QChar now = text[i - 1];
      const bool hasOld = i - 1 < drum.lastText.size();
      const QChar old = hasOld ? drum.lastText[i - 1] : QChar();
      q.save();
      q.setClipRect(x, 0, wi, H);
      q.setPen(ColorFromBgr(fontColor));
      auto draw = [&](QChar c, int dy) {
        const int tx = x + (wi - fm.horizontalAdvance(c)) / 2, ty = (H - fm.height()) / 2;
        q.drawText(tx, ty + dy + fm.ascent(), QString(c));
      };
      if (hasOld && old == now) {
        draw(now, 0);
      } else if (drum.forward) {
        if (hasOld && s != 10) draw(old, u * s);
        draw(now, -u * (10 - s));
      } else {
        draw(now, u * (10 - s));
        if (hasOld && s != 10) draw(old, -u * (s + 1));
      }
      q.restore();
      const int rightEdge = i == n ? Wd - 1 : x + wi;
      for (int y = 0; y < H; ++y) {
        Pixel(q, x, y, BlendColor(kWhite, color, H, y));
        Pixel(q, rightEdge, y, BlendColor(color, kBlack, H, y));
      }
      x += wi + 1;
    }
  }
  // Bend the strip over a drum: middle rows move left, the gap is shadowed.
  const int r0 = RoundEven(std::sqrt(static_cast<double>(H * H - (H / 2) * (H / 2))));
  for (int y = r2.top; y < r2.bottom; ++y) {
    const int l = (y - r2.top) - H / 2;
    const int q = RoundEven(std::sqrt(static_cast<double>(H * H - l * l)));
    p.drawImage(r2.left + r0 - q, y, b, 0, y - r2.top, Wd, 1);
    Line(p, r2.right + r0 - q, y, r2.right, y, c2);
  }
}

void DrawHourGlass(QPainter& p, const HourGlass& g) {
  const int W = g.width, Hh = g.height;
  const uint32_t a = BlendColor(kWhite, g.borderColor, 4, 1);
  const uint32_t b = BlendColor(kBlack, g.borderColor, 4, 2);
  const uint32_t f = BlendColor(kWhite, kBlack, 3, 1);
  // At 85 by 25: plates 1 high, posts 5 wide, e 4, the glass from x0 7 and 71 wide, half its
  // inside 34 and the funnel 2 rows.
  const int v = Hh / 15, hc = W / 15, e = (Hh - 2 * v) / 5;
  const int x0 = hc + 2 * v, glass = W - 2 * x0, hw = W / 2 - (x0 + 1);
  const int fh = Hh / 2 - 2 - (v + 2 * e - 1);

  for (int i = 0; i <= hc; ++i) {  // posts
    const uint32_t c = BlendColor(a, b, hc, i);
    Line(p, v + i, v, v + i, Hh - v, c);
    Line(p, W - v - hc + i, v, W - v - hc + i, Hh - v, c);
  }
  for (int i = 0; i <= W; ++i) {  // plates
    const uint32_t c = BlendColor(a, b, W, i);
    Line(p, i, 0, i, v, c);
    Line(p, i, Hh, i, Hh - v, c);
  }
  for (int i = 0; i <= glass; ++i) {  // glass
    const uint32_t c = BlendColor(kWhite, f, glass, i);
    // The walls converge on a neck spread over the four pixels around the middle.
    const int neck = W / 2 + RoundEven(4.0 * i / (glass == 0 ? 1 : glass) - 2);
    Line(p, x0 + i, v, x0 + i, v + 2 * e, c);
    Line(p, x0 + i, Hh - v, x0 + i, Hh - v - 2 * e, c);
    Line(p, x0 + i, v + 2 * e, neck, Hh / 2 - 1, c);
    Line(p, x0 + i, Hh - v - 2 * e, neck, Hh / 2 + 1, c);
  }
  for (int i = 0; i <= 4; ++i)
    Line(p, W / 2 - 2 + i, Hh / 2 - 1, W / 2 - 2 + i, Hh / 2 + 2, BlendColor(kWhite, f, 4, i));

  // Past a lowered end time the glass shows the sand all run down.
  const int T = g.endTotal > 0 ? g.endTotal : 1;
  const int E = std::clamp(g.elapsed, 0, T);
  const uint32_t s1 = BlendColor(kWhite, kOlive, 5, 1);
  const int first = x0 + 1, last = W - x0 - 2;
  auto sandRow = [&](int y, int inset) {
    for (int x = first + inset; x <= last - inset; ++x) Pixel(p, x, y, BlendColor(s1, kOlive, 2 * hw, x - first));
  };
  if (E < T) {
    // The upper sand's top falls with time: e 4, T 60 and E 30 give 10 - 4 = 6.
    const int yU = Hh / 2 - 2 - RoundEven(2.0 * e * (T - E) / T);
    for (int y = std::max(v, yU); y <= v + 2 * e - 1; ++y) sandRow(y, 0);
    for (int y = std::max(v + 2 * e - 1, yU); y <= Hh / 2 - 2; ++y)
      sandRow(y, fh == 0 ? 0 : RoundEven(static_cast<double>(hw) * (y - (v + 2 * e - 1)) / fh));
  }
  // The pile is bs rows. Beyond fh, full rows fill beneath a mound that narrows to one pixel at
  // its top.
  const int bs = RoundEven(2.0 * e * E / T);
  if (bs > fh)
    for (int y = Hh - v - 1; y >= Hh - v - bs + fh; --y) sandRow(y, 0);
  for (int y = Hh - v - bs; y <= Hh - v - bs + fh - 1 && y < Hh - v; ++y)
    sandRow(y, hw - (fh == 0 ? hw : RoundEven(static_cast<double>(hw) * (y - (Hh - v - bs)) / fh)));
  // A falling stream on every other even row from the neck to the pile, only while running and
  // unfinished.
  if (g.running && E < T) {
    const int from = Hh / 2 - 2;
    for (int y = from + (from & 1); y <= Hh - v - bs; y += 2) Pixel(p, W / 2, y, kOlive);
  }
}

}  // namespace readout
