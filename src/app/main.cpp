#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/fonts.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("jsq"));
  QCoreApplication::setApplicationVersion(QStringLiteral(JSQ_VERSION));
  std::optional<quint16> stagePort;
  {
    // Answered before the application needs a display.
    QCoreApplication arguments(argc, argv);
    const CommandLine line = ReadCommandLine(QCoreApplication::arguments());
    if (line.exitCode) {
      std::fputs(line.output.toLocal8Bit().constData(), *line.exitCode == 0 ? stdout : stderr);
      return *line.exitCode;
    }
    stagePort = line.stagePort;
  }
  const QByteArray platform =
      ChosenPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"));
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
  // A shared-memory picture brings a completion event back for every repaint,
  // which wakes two threads a second for nothing: the window is small.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");

  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("example.lantuo.jsq"));
  // The control panel ends the program when it closes, not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();
  InstallChineseTranslations(app);
  Program program(QCoreApplication::applicationDirPath());
  if (stagePort) program.UseStagePort(*stagePort);
  program.Run();
  return QApplication::exec();
}
