/*
 * Checks the readout drawing helpers and the painting of TdxfTimer controls pixel by pixel. Blank
 * makes an RGB32 image filled through ColorFromBgr, and Lit tests one pixel for exact white, so
 * most tests draw white on black and probe chosen points. Each QPainter lives in its own braces,
 * so it is destroyed and its painting ended before any pixel is read. TimerPaintTest paints a real
 * timer and reads the one work bitmap that the static TdxfTimer::WorkBitmap() returns for every
 * control. HourGlassTest runs one test over several fill percentages.
 */
#include "timing/readout_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "fakes.h"
#include "timing/colors.h"
#include "timing/dxf_timer.h"

namespace {

using readout::Box;

// The colour is given as 0xBBGGRR like every other colour here; the default is black.
QImage Blank(int w, int h, uint32_t color = 0x000000) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ColorFromBgr(color));
  return image;
}

// Equality is exact, so a pixel softened by antialiasing counts as unlit.
bool Lit(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); }

// 0xA6CAF0 read as BGR gives blue 0xA6, green 0xCA and red 0xF0.
TEST(Colors, bgr_values_put_red_in_the_low_byte) {
  EXPECT_EQ(ColorFromBgr(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(ColorFromBgr(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(ColorFromBgr(0xA6CAF0), QColor(0xF0, 0xCA, 0xA6));
}

TEST(ReadoutDrawing, blend_and_bevel_colours) {
  // Blending a toward b over n steps: step 0 gives a, and step n gives b.
  EXPECT_EQ(readout::BlendColor(0xFFFFFF, 0x000000, 4, 0), 0xFFFFFFu);
  EXPECT_EQ(readout::BlendColor(0xFFFFFF, 0x000000, 4, 4), 0x000000u);
  // Halfway from 0x00 to 0xFF is 127.5 per channel, so red and blue both come out as 0x7F.
  EXPECT_EQ(readout::BlendColor(0x0000FF, 0xFF0000, 2, 1), 0x7F007Fu);  // truncated toward zero
  // These light and dark values are the ones the frame test below expects on the timer's edges.
  const readout::BevelColors silver = readout::BevelsOf(0xC0C0C0);
  EXPECT_EQ(silver.light, 0xEFEFEFu);
  EXPECT_EQ(silver.dark, 0x808080u);
}

// The expected stroke is height / 9, lowered by one when even: 18 gives 2 and then 1, 27 gives 3,
// 36 gives 4 and then 3, 45 gives 5.
TEST(ReadoutDrawing, segment_strokes_are_odd_and_a_ninth_of_the_cell) {
  const std::pair<int, int> cases[] = {{18, 1}, {19, 1}, {27, 3}, {36, 3}, {45, 5}};
  for (auto [height, stroke] : cases) {
    QImage image = Blank(40, 60);
    {
      QPainter p(&image);
      readout::DrawSegmentDigit(p, {0, 0, 30, height}, 8, 0xFFFFFF);
    }
    // Count the lit pixels down the middle column, through segment a.
    int lit = 0;
    // Digit 8 draws every bar. x = 15 is the middle of the 30-wide cell, and stopping at a third
    // of the height keeps the middle bar out of the count.
    for (int y = 0; y < height / 3; ++y) lit += Lit(image, 15, y);
    EXPECT_EQ(lit, stroke) << "cell " << height;
  }
}

TEST(ReadoutDrawing, thin_level_and_upright_lines_cover_the_pens_pixels) {
  // Drawn as filled rectangles for speed: they must match the pen exactly,
  // whichever way round the ends are given, a one-point line included.
  const int lines[][4] = {{2, 3, 9, 3}, {9, 3, 2, 3}, {4, 1, 4, 8}, {4, 8, 4, 1},
                          {5, 5, 5, 5}, {0, 0, 1, 0}, {6, 7, 6, 6}};
  // Each line is drawn twice on white, once by readout::Line in BGR 0x0000FF, which is red, and
  // once by a one-pixel flat-capped red pen; the two images must match pixel for pixel.
  for (const auto& l : lines) {
    QImage fast(12, 12, QImage::Format_RGB32), pen(12, 12, QImage::Format_RGB32);
    fast.fill(Qt::white);
    pen.fill(Qt::white);
    {
      QPainter p(&fast);
      p.translate(1, 1);  // a shifted painter, as a panel's border shifts it
      readout::Line(p, l[0], l[1], l[2], l[3], 0x0000FF, 1);
    }
    {
      QPainter p(&pen);
      p.translate(1, 1);
      QPen red(Qt::red);
      red.setWidth(1);
      red.setCapStyle(Qt::FlatCap);
      p.setPen(red);
      p.drawLine(l[0], l[1], l[2], l[3]);
    }
    EXPECT_EQ(fast, pen) << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
  }
}

TEST(ReadoutDrawing, each_digit_has_the_shape_of_its_figure) {
  // The figures as a pocket calculator shows them, three rows of three
  // characters: "_" a bar across, "|" a bar down.
  const char* figures[10][3] = {
      {" _ ", "| |", "|_|"}, {"   ", "  |", "  |"}, {" _ ", " _|", "|_ "}, {" _ ", " _|", " _|"}, {"   ", "|_|", "  |"},
      {" _ ", "|_ ", " _|"}, {" _ ", "|_ ", "|_|"}, {" _ ", "  |", "  |"}, {" _ ", "|_|", "|_|"}, {" _ ", "|_|", " _|"},
  };
  // The cell is 30 wide and 45 high, so the stroke is 45 / 9 = 5.
  const Box cell{0, 0, 30, 45};
  const int L = 5, Rt = 25, T = 5, M = 22, B = 40;  // the bars' centre lines, stroke 5
  // midX is 15 for the bars across. upperY = (5 + 22) / 2 = 13 and lowerY = (22 + 40) / 2 = 31
  // fall halfway between bars across, which is where the upright bars are probed.
  const int midX = (L + Rt) / 2, upperY = (T + M) / 2, lowerY = (M + B) / 2;
  for (int digit = 0; digit < 10; ++digit) {
    QImage image = Blank(40, 50);
    {
      QPainter p(&image);
      readout::DrawSegmentDigit(p, cell, digit, 0xFFFFFF);
    }
    const auto& f = figures[digit];
    // Each bar reads its character from the figure: row 0 column 1 gives the top bar, row 1 gives
    // upper left, middle and upper right, and row 2 gives the lower three.
    const struct {
      const char* where;
      bool wanted;
      QPoint at;
    } bars[7] = {
        {"top", f[0][1] == '_', {midX, T}},
        {"upper left", f[1][0] == '|', {L, upperY}},
        {"middle", f[1][1] == '_', {midX, M}},
        {"upper right", f[1][2] == '|', {Rt, upperY}},
        {"lower left", f[2][0] == '|', {L, lowerY}},
        {"bottom", f[2][1] == '_', {midX, B}},
        {"lower right", f[2][2] == '|', {Rt, lowerY}},
    };
    // Only the bar's centre pixel is tested. It must be lit exactly when the figure has that bar,
    // so a missing or an extra bar fails with its name.
    for (const auto& bar : bars)
      EXPECT_EQ(Lit(image, bar.at.x(), bar.at.y()), bar.wanted) << "digit " << digit << ", " << bar.where << " bar";
  }
}

TEST(ReadoutDrawing, digits_of_other_scripts_are_measured_as_the_text_they_are_drawn_as) {
  QImage image = Blank(400, 60);
  {
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    p.setFont(font);
    // Full-width digits are digits to Unicode but have no segment figure.
    readout::DrawIndicator(p, {0, 0, 400, 60}, QStringLiteral("１２３"), 0xFFFFFF);
  }
  // Starting first at 400 and last at -1 makes the assertion below fail when nothing was drawn.
  int first = 400, last = -1;
  for (int x = 0; x < 400; ++x)
    for (int y = 0; y < 60; ++y)
      if (Lit(image, x, y)) first = std::min(first, x), last = std::max(last, x);
  ASSERT_LT(first, last);
  // The left margin (first) and the right margin (399 - last) may differ by at most 12 pixels.
  EXPECT_NEAR(first, 399 - last, 12) << "the group is centred";
}

// Builds a 145 x 33 timer on the fake clock, with a grey face, white text and an explicit 12-point
// font.
class TimerPaintTest : public testing::Test {
 protected:
  TimerPaintTest() : timer(nullptr, &clock) {
    timer.resize(145, 33);
    timer.SetColor(0x808080);
    timer.SetFontColor(0xFFFFFF);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    timer.setFont(font);
  }
  // Paints this timer and returns the bitmap shared by all timers, which holds the result until
  // the next Paint.
  const QImage& Painted() {
    timer.Paint();
    return TdxfTimer::WorkBitmap();
  }
  FakeClock clock;
  TdxfTimer timer;
};

// The outer bevel is light at (0, 0) and dark at (144, 32). The inner bevel, one pixel in, has the
// two colours swapped.
TEST_F(TimerPaintTest, the_default_frame_is_raised_outside_and_lowered_inside) {
  timer.SetDisplayStyle(tsIndicator);
  const QImage& image = Painted();
  const QColor light = ColorFromBgr(0xEFEFEF), dark = ColorFromBgr(0x808080);
  EXPECT_EQ(image.pixelColor(0, 0), light);
  EXPECT_EQ(image.pixelColor(144, 32), dark);
  EXPECT_EQ(image.pixelColor(1, 1), dark);
  EXPECT_EQ(image.pixelColor(143, 31), light);
}

TEST_F(TimerPaintTest, the_indicator_is_centred_as_a_group) {
  timer.SetDisplayStyle(tsIndicator);
  timer.SetEndMin(5);
  timer.SetIncrementStyle(isBack);  // 00:05:00 left
  const QImage& image = Painted();
  int first = 145, last = -1;
  // Only pixels inside the 2-pixel frame are scanned. The left margin (first - 2) and the right
  // margin (142 - last) must agree within 2.
  for (int x = 2; x < 143; ++x)
    for (int y = 2; y < 31; ++y)
      if (Lit(image, x, y)) first = std::min(first, x), last = std::max(last, x);
  ASSERT_LT(first, last);
  EXPECT_NEAR(first - 2, 142 - last, 2);
}

TEST_F(TimerPaintTest, text_is_centred_on_the_whole_control_even_with_wide_bevels) {
  timer.SetDisplayStyle(tsText);
  timer.SetBevelWidth(6);
  timer.SetBorderWidth(3);
  const QImage& image = Painted();
  // Pixels with a lightness above 200, other than the light bevel colour, are taken as glyphs. The
  // middle of their span must be near 72, the centre of columns 0 to 144.
  int first = 145, last = -1;
  for (int x = 0; x < 145; ++x)
    for (int y = 0; y < 33; ++y)
      if (image.pixelColor(x, y).lightness() > 200 && image.pixelColor(x, y) != ColorFromBgr(0xEFEFEF))
        first = std::min(first, x), last = std::max(last, x);
  // Bevel pixels aside, the glyphs sit in the middle.
  EXPECT_NEAR((first + last) / 2.0, 72, 3);
}

// Width and height each keep the largest value painted so far. The 10-high wide control adds 40 to
// the width only, and painting the smaller timer last shrinks nothing.
TEST_F(TimerPaintTest, the_work_bitmap_grows_to_the_largest_control_and_never_shrinks) {
  timer.Paint();
  const QSize before = TdxfTimer::WorkBitmap().size();  // whatever earlier tests left
  FakeClock clock2;
  TdxfTimer wide(nullptr, &clock2), tall(nullptr, &clock2);
  wide.resize(before.width() + 40, 10);
  tall.resize(10, before.height() + 30);
  wide.Paint();
  EXPECT_EQ(TdxfTimer::WorkBitmap().size(), QSize(before.width() + 40, before.height()));
  tall.Paint();
  timer.Paint();
  EXPECT_EQ(TdxfTimer::WorkBitmap().size(), QSize(before.width() + 40, before.height() + 30));
}

TEST_F(TimerPaintTest, the_drum_bends_its_strip_and_draws_a_negative_countdown) {
  timer.SetEndSec(10);
  timer.SetIncrementStyle(isBack);
  // The timer counts back from 10 s and 6 s pass. Lowering the end to 4 leaves 4 - 6 = -2, hence
  // the minus sign.
  clock.Set(9, 0, 0);
  timer.Start();
  clock.Advance(6000);
  timer.Tick();
  timer.Stop();
  timer.SetEndSec(4);  // lowered below the count
  timer.SetDisplayStyle(tsRevolvingDrum);

  const QImage& image = Painted();

  EXPECT_EQ(timer.ReadoutText(), QStringLiteral("-00:00:02"));
  // The middle rows are pushed left over the frame, the top row is not, and
  // the gap on the right is shaded dark.
  const QColor dark = ColorFromBgr(readout::BlendColor(0x808080, 0, 2, 1));
  // Row 16 is the middle of the 33-pixel control, and row 2 is the first row inside the frame.
  EXPECT_EQ(image.pixelColor(142, 16), dark);
  EXPECT_NE(image.pixelColor(142, 2), dark);
  int glyphPixels = 0;
  for (int x = 2; x < 140; ++x) glyphPixels += image.pixelColor(x, 16).lightness() > 220;
  EXPECT_GT(glyphPixels, 5);
}

// The hourglass of a 60 x 90 control; sand is olive, glass is grey.
class HourGlassTest : public testing::TestWithParam<std::tuple<int, bool, bool, bool>> {};

// Here olive means red and green within 4 of each other, with blue more than 20 below red.
bool IsSand(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return c.blue() + 20 < c.red() && std::abs(c.red() - c.green()) < 4;
}

// y = 20 and y = 32 are probed in the upper bulb and y = 80 at the bottom; y = 50 must never be
// sand.
TEST_P(HourGlassTest, sand_runs_from_the_top_to_the_bottom) {
  const auto [percent, upperDeep, upperShallow, lowerBottom] = GetParam();
  QImage image = Blank(60, 90, 0xC0C0C0);
  {
    QPainter p(&image);
    readout::DrawHourGlass(p, {60, 90, 0xC0C0C0, 100, percent, false});
  }
  EXPECT_EQ(IsSand(image, 30, 20), upperDeep) << percent << "%";
  EXPECT_EQ(IsSand(image, 30, 32), upperShallow) << percent << "%";
  EXPECT_EQ(IsSand(image, 30, 80), lowerBottom) << percent << "%";
  EXPECT_FALSE(IsSand(image, 30, 50)) << percent << "%";
}

// At 50% the sand has left y = 20 but not y = 32, so the upper sand drains from its top. 150%
// draws like 100%.
INSTANTIATE_TEST_SUITE_P(Levels, HourGlassTest,
                         testing::Values(std::make_tuple(0, true, true, false), std::make_tuple(50, false, true, true),
                                         std::make_tuple(100, false, false, true),
                                         std::make_tuple(150, false, false, true)));  // past a lowered end

}  // namespace
