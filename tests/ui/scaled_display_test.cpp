// Run on a display scaled 2x (QT_SCALE_FACTOR=2): the read-outs, the clock
// and the clock-face snapshot are drawn at the device's resolution, not at
// 1x and enlarged.
#include <gtest/gtest.h>

#include <QApplication>

#include "program_fixture.h"

namespace {

// The share of 2x2 pixel blocks that are not one colour. A picture drawn at
// 1x and enlarged twice has none.
double DetailedBlocks(const QImage& image) {
  int detailed = 0, blocks = 0;
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      ++blocks;
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) ++detailed;
    }
  }
  return blocks ? double(detailed) / blocks : 0;
}

class ScaledDisplayTest : public ProgramFixture {
 protected:
  ScaledDisplayTest() { Start(); }
};

TEST_F(ScaledDisplayTest, the_clock_and_the_read_outs_are_drawn_at_the_devices_resolution) {
  ASSERT_EQ(timer().devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  clock.Set(10, 8, 37);
  timer().dxfTimer1->Reset();
  for (QWidget* element : std::initializer_list<QWidget*>{timer().dxfClock1, timer().dxfTimer1}) {
    const QImage picture = element->grab().toImage();
    ASSERT_EQ(picture.size(), element->size() * 2) << element->objectName().toStdString();
    EXPECT_GT(DetailedBlocks(picture), 0.02) << element->objectName().toStdString();
  }
}

TEST_F(ScaledDisplayTest, the_clock_face_snapshot_keeps_the_devices_resolution) {
  ASSERT_EQ(timer().devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  timer().FormPaint();
  const QImage& face = timer().dxfClock1->ClockFace();
  EXPECT_EQ(face.size(), timer().dxfClock1->size() * 2);
  EXPECT_EQ(face.devicePixelRatio(), 2.0);
}

}  // namespace
