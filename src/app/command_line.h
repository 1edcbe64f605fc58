#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "control/commands.h"

// What a command line says when no program runs for `settingsFolder`, and
// when the one running there does not answer.
QString NoProgramText(const QString& settingsFolder);
QString NotAnsweringText(const QString& settingsFolder);

// The program's command line: --help, --version, --stage-port and --overview, answered
// before any window exists (and so without a display), and the commands for
// a running program.
struct CommandLine {
  // Set when the program is to end at once with this status, after
  // printing `output` (on standard output for 0, else on standard error).
  std::optional<int> exitCode;
  QString output;
  // --stage-port N: the stage view on 127.0.0.1:N for this run.
  std::optional<quint16> stagePort = {};
  // --overview: 赛事总览 opens at the start.
  bool overview = false;
  // A command for the program already running (--start, …).
  std::optional<RemoteCommand> command = {};
  // Its argument, as the command path takes it (--message "…": the message's JSON).
  QString argument = {};
};

// The help and the errors are in the interface's language: the translation
// installed, else Chinese.
CommandLine ReadCommandLine(const QStringList& arguments);

// The platform Qt is to use, or empty to leave the choice to Qt. Placement,
// stay-on-top and the off-screen control panel need X11's rules, which a
// Wayland compositor refuses to clients: under Wayland the program runs
// through XWayland, unless the user chose a platform.
QByteArray ChosenPlatform(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                          const QByteArray& waylandDisplay);
