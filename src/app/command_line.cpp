#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("岚拓计时软件: a turn timer for speeches, debates and contests."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption stagePort(QStringLiteral("stage-port"),
                                     QStringLiteral("Serve the stage view on 127.0.0.1:<port> for this run."),
                                     QStringLiteral("port"));
  parser.addOption(stagePort);
  if (!parser.parse(arguments)) return {2, parser.errorText() + u'\n' + parser.helpText(), {}};
  if (parser.isSet(help)) return {0, parser.helpText(), {}};
  if (parser.isSet(version))
    return {0, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n', {}};
  CommandLine line;
  if (parser.isSet(stagePort)) {
    bool ok = false;
    const uint port = parser.value(stagePort).toUInt(&ok);
    if (!ok || port < 1 || port > 65535) return {2, QStringLiteral("--stage-port needs a port from 1 to 65535\n"), {}};
    line.stagePort = static_cast<quint16>(port);
  }
  if (!parser.positionalArguments().isEmpty())
    return {2, QStringLiteral("Unexpected argument: %1\n").arg(parser.positionalArguments().front()) +
                   parser.helpText(),
            {}};
  return line;
}

QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay) {
  if (!qpaPlatform.isEmpty()) return {};
  if (sessionType == "wayland" || !waylandDisplay.isEmpty()) return QByteArrayLiteral("xcb");
  return {};
}
