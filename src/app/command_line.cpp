#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("岚拓计时软件: a turn timer for speeches, debates and contests."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  if (!parser.parse(arguments)) return {2, parser.errorText() + u'\n' + parser.helpText()};
  if (parser.isSet(help)) return {0, parser.helpText()};
  if (parser.isSet(version))
    return {0, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n'};
  if (!parser.positionalArguments().isEmpty())
    return {2, QStringLiteral("Unexpected argument: %1\n").arg(parser.positionalArguments().front()) +
                   parser.helpText()};
  return {};
}

QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay) {
  if (!qpaPlatform.isEmpty()) return {};
  if (sessionType == "wayland" || !waylandDisplay.isEmpty()) return QByteArrayLiteral("xcb");
  return {};
}
