/*
 * Checks the program's icon three ways. First, the raster picture from program_icon::Image at
 * several sizes. Second, the SVG text from program_icon::Svg, which is parsed and then rendered
 * back for comparison with the raster. Third, the icon each window carries once the program
 * starts. Sample points are given on a 256-pixel layout and scaled, so one set of positions works
 * at every size.
 */
#include "ui/program_icon.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "program_fixture.h"

namespace {

TEST(ProgramIconTest, the_picture_is_a_white_dial_on_a_blue_tile_at_every_size) {
  for (int size : {16, 48, 256}) {
    const QImage image = program_icon::Image(size);
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;  // rounded corner: transparent
    // Integer division rounds down: at size 16 the tile is read at (16*24/256, 8) = (1, 8), and at
    // 48 at (4, 24).
    const QColor tile = image.pixelColor(size * 24 / 256, size / 2);
    EXPECT_GT(tile.blue(), 120) << size;
    EXPECT_LT(tile.red(), 60) << size;
    // At size 48 the face is read at (4320/256, 8640/256), which rounds down to (16, 33).
    const QColor face = image.pixelColor(size * 90 / 256, size * 180 / 256);
    EXPECT_GT(face.lightness(), 200) << size;
  }
}

TEST(ProgramIconTest, the_scalable_file_is_well_formed_svg_of_the_same_picture) {
  QXmlStreamReader xml(program_icon::Svg());
  int shapes = 0;
  QString root;
  while (!xml.atEnd()) {
    // Only start tags count: the first becomes the root and every later one counts as a shape.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (root.isEmpty())
      root = xml.name().toString();
    else
      ++shapes;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root, QStringLiteral("svg"));
  EXPECT_GT(shapes, 10);
  EXPECT_TRUE(program_icon::Svg().contains(QStringLiteral("fill=\"#1f4e9a\"")));
  // Drawn by the same routine as the picture: a renderer of the file gives it back.
  QSvgRenderer renderer(program_icon::Svg().toUtf8());
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(256, 256, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter p(&drawn);
    renderer.render(&p);
  }
  const QImage image = program_icon::Image(256);
  // Compared as grey levels with a tolerance of 24, so small antialiasing differences between the
  // two drawing paths pass.
  for (QPoint at : {QPoint(24, 128), QPoint(90, 180), QPoint(128, 142), QPoint(4, 4)})
    EXPECT_LE(std::abs(qGray(drawn.pixel(at)) - qGray(image.pixel(at))), 24) << at.x() << "," << at.y();
}

using ProgramWindowsIconTest = ProgramFixture;

TEST_F(ProgramWindowsIconTest, every_window_shows_the_programs_icon) {
  Start();
  const QImage expected = program_icon::Image(32);
  // Each window icon is rendered at 32 pixels and converted to the expected format before the
  // exact comparison, so only pixel content decides.
  for (QWidget* window : std::initializer_list<QWidget*>{&panel(), &timer(), &setup(), &program->Fabout()})
    EXPECT_EQ(window->windowIcon().pixmap(32).toImage().convertToFormat(expected.format()), expected)
        << window->objectName().toStdString();
}

}  // namespace
