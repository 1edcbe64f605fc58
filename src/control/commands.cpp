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
    if (c.command == command) return QString::fromUtf16(c.label);
  return {};
}
