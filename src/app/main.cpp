#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>
#include <cstdio>

#include "app/command_line.h"
#include "app/fonts.h"
#include "app/program.h"
#include "app/single_instance.h"
#include "app/translations.h"
#include "desktop/display_connection.h"
#include "settings/app_paths.h"
#include "settings/interface_settings.h"
#include "settings/settings_schema.h"
#include "system/descriptor_limit.h"
#include "system/font_pages.h"

namespace {

// Start-up and the first paints are over by then.
constexpr int kSettleMs = 2000;

}  // namespace

int main(int argc, char** argv) {
  // Large blocks (pictures, file reads) are mapped and given back whole. Left
  // to itself the threshold rises to the largest block freed, and the blocks
  // after it stay in the heap as holes the program keeps all day.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  QCoreApplication::setApplicationName(QStringLiteral("jsq"));
  QCoreApplication::setApplicationVersion(QStringLiteral(JSQ_VERSION));
  std::optional<quint16> stagePort;
  bool overview = false;
  std::unique_ptr<SingleInstance> instance;
  InterfaceLanguage language = InterfaceLanguage::Chinese;
  {
    // Answered before the application needs a display.
    QCoreApplication arguments(argc, argv);
    // One program per settings folder: a second start shows the first's windows.
    const QString folder = app_paths::SettingsFolder(QCoreApplication::applicationDirPath());
    // The help and the command line's errors speak the interface's language:
    // the stored choice (a small file read), else the system's.
    language = ChosenLanguage(settings::ReadLanguageChoice(IniFile(QDir(folder).filePath(settings::kFileName))),
                              QLocale::system());
    if (language == InterfaceLanguage::English) InstallTranslations(arguments, language);
    const CommandLine line = ReadCommandLine(QCoreApplication::arguments());
    if (line.exitCode) {
      std::fputs(line.output.toLocal8Bit().constData(), *line.exitCode == 0 ? stdout : stderr);
      return *line.exitCode;
    }
    stagePort = line.stagePort;
    overview = line.overview;
    instance = std::make_unique<SingleInstance>(folder);
    // A command goes to the program running; none is started for it.
    if (line.command) {
      const SingleInstance::Answer answer =
          instance->Send(CommandCall{RemoteCommandName(*line.command), line.argument}.ToLine());
      if (answer.kind == SingleInstance::Answer::Done) return 0;
      const QString why = answer.kind == SingleInstance::Answer::Refused ? answer.reason : NoProgramText(folder);
      std::fputs((why + u'\n').toLocal8Bit().constData(), stderr);
      return 1;
    }
    switch (instance->Take()) {
      case SingleInstance::Claim::Ours:
        break;
      case SingleInstance::Claim::Handed:
        return 0;
      case SingleInstance::Claim::NoAnswer:
        std::fputs((NotAnsweringText(folder) + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
  }
  const QByteArray platform =
      ChosenPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"));
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
  // A shared-memory picture brings a completion event back for every repaint,
  // which wakes two threads a second for nothing: the window is small.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Qt's own event loop rather than GLib's: it sleeps to the timer's exact
  // moment (GLib's rounds to the millisecond, so the second shows up to a
  // millisecond late) and needs fewer calls each second. No GTK code runs here.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");

  // Idle connections to the stage view cost a descriptor each.
  descriptor_limit::Raise();
  QApplication app(argc, argv);
  display_connection::WidenSendBuffer();
  QGuiApplication::setDesktopFileName(QStringLiteral("example.lantuo.jsq"));
  // The control panel ends the program when it closes, not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();
  QLocale::setDefault(InterfaceLocale(language, QLocale::system()));
  InstallTranslations(app, language);
  Program program(QCoreApplication::applicationDirPath(), nullptr, language);
  if (stagePort) program.UseStagePort(*stagePort);
  program.Run();
  if (overview) program.OpenOverview();
  instance->Listen([&program] { program.BringToFront(); },
                   [&program](const QString& line, SingleInstance::Reply reply) {
                     const CommandCall call = CommandCall::FromLine(line);
                     program.Queue(
                         call.name, [reply = std::move(reply)](bool, const QString& text) { reply(text); },
                         call.argument);
                   });
  // Once the windows have painted: what start-up read and built and then
  // dropped goes back to the system, and so do the font files' pages mapped
  // for the glyphs drawn, which Qt now keeps.
  QTimer::singleShot(kSettleMs, [] {
    malloc_trim(0);
    font_pages::LetGo();
  });
  return QApplication::exec();
}
