#pragma once

#include <QString>
#include <memory>

#include "control/shortcut_backend.h"

// Which way global shortcuts can reach this program, from what the session offers.
enum class ShortcutPath { Kde, X11, Portal, None };
// KDE's service wins (it owns the keys on Plasma, X11 or Wayland); a Wayland
// session shows root-window grabs only keys meant for X programs, so it goes
// through the portal; X11 grabs on the root window.
ShortcutPath ChooseShortcutPath(bool kdeService, bool waylandSession, bool x11Display);

// The backend for this session; null when there is none.
std::unique_ptr<ShortcutBackend> MakeShortcutBackend();

// What the dialog shows when no backend works: the command lines to bind
// in the desktop's own keyboard settings.
QString BindInDesktopText(const QString& program);
