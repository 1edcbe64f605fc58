/*
 * Picks the shortcut backend for this session from the environment, preferring KDE's service, then
 * the portal on Wayland, then X11 grabs, and gives nothing otherwise. BindInDesktopText builds the
 * fallback text that lists command lines to bind by hand.
 */
#include "control/shortcut_backends.h"

#include <QCoreApplication>

#include "control/commands.h"
#include "control/kde_shortcuts.h"
#include "control/portal_shortcuts.h"
#include "control/x11_shortcuts.h"

using namespace Qt::StringLiterals;

ShortcutPath ChooseShortcutPath(bool kdeService, bool waylandSession, bool x11Display) {
  if (kdeService) return ShortcutPath::Kde;
  if (waylandSession) return ShortcutPath::Portal;
  if (x11Display) return ShortcutPath::X11;
  return ShortcutPath::None;
}

std::unique_ptr<ShortcutBackend> MakeShortcutBackend() {
  // Either XDG_SESSION_TYPE being "wayland" or a non-empty WAYLAND_DISPLAY marks a Wayland
  // session.
  const bool wayland = qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  switch (ChooseShortcutPath(KdeShortcuts::Available(), wayland, !qEnvironmentVariableIsEmpty("DISPLAY"))) {
    case ShortcutPath::Kde:
      return std::make_unique<KdeShortcuts>();
    case ShortcutPath::Portal:
      // The portal is reached over the session bus; without a connection there is no backend.
      if (QDBusConnection::sessionBus().isConnected()) return std::make_unique<PortalShortcuts>();
      return nullptr;
    case ShortcutPath::X11:
      return X11Shortcuts::Open();
    case ShortcutPath::None:
      return nullptr;
  }
  return nullptr;
}

QString BindInDesktopText(const QString& program) {
  QString text = QCoreApplication::translate("Shortcuts", "在桌面的键盘设置中为这些命令设置快捷键：") + u'\n';
  for (const RemoteCommandEntry& c : kRemoteCommands)
    if (!c.argument) text += u"%1 --%2\t%3\n"_s.arg(program, QLatin1String(c.name), RemoteCommandLabel(c.command));
  return text;
}
