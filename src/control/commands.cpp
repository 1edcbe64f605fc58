/*
 * Looks commands up in kRemoteCommands by name or by value; an unknown one gives nullopt or an
 * empty string. Labels and help are translated in their own contexts.
 */
#include "control/commands.h"

std::optional<RemoteCommand> RemoteCommandNamed(const QString& name) {
  for (const RemoteCommandEntry& c : kRemoteCommands)
    if (name == QLatin1String(c.name)) return c.command;
  return std::nullopt;
}

QString RemoteCommandName(RemoteCommand command) {
  for (const RemoteCommandEntry& c : kRemoteCommands)
    if (c.command == command) return QString::fromLatin1(c.name);
  return {};
}

QString RemoteCommandLabel(RemoteCommand command) {
  for (const RemoteCommandEntry& c : kRemoteCommands)
    if (c.command == command) return QCoreApplication::translate("RemoteCommand", c.label);
  return {};
}

QString RemoteCommandHelp(const RemoteCommandEntry& entry) {
  return QCoreApplication::translate("RemoteCommandHelp", entry.help);
}

// Splits at the first space only, so "message a b" gives the name "message" and the argument "a
// b"; a line without a space is all name.
CommandCall CommandCall::FromLine(const QString& line) {
  const qsizetype space = line.indexOf(u' ');
  if (space < 0) return {line, {}};
  return {line.left(space), line.mid(space + 1)};
}
