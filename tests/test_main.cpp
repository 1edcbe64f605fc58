#include <gtest/gtest.h>

#include <QApplication>

#include "app/fonts.h"
#include "app/translations.h"

// The widgets under test need an application object; the platform is
// offscreen, so no display is needed.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  AddChineseFaceToDefaultFont();
  InstallChineseTranslations(app);
  return RUN_ALL_TESTS();
}
