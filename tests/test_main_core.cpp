#include <gtest/gtest.h>

#include <QCoreApplication>

// Tests of the libraries below the windows: Qt Core alone.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
