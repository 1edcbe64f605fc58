#include <QApplication>

#include "app/program.h"
#include "platform/fonts.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The control panel ends the program when it closes, not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();
  InstallChineseTranslations(app);
  Program program(QCoreApplication::applicationDirPath());
  program.Run();
  return QApplication::exec();
}
