#include <gtest/gtest.h>

#include <QApplication>

// The widgets under test need an application object; the platform is
// offscreen, so no display is needed.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
