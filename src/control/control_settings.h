#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>

#include "control/commands.h"
#include "settings/ini_file.h"

// The sections "shortcuts" and "clicker" of vantorel.ini: each command's
// global key combination ("Ctrl+Alt+S", none by default), and the clicker
// taken for the timer alone with the keys (evdev names) that drive it.
struct ControlSettings {
  // The commands a clicker drives, in the dialog's order.
  static constexpr std::array<RemoteCommand, 4> kClickerCommands{RemoteCommand::Next, RemoteCommand::Previous,
                                                                 RemoteCommand::StartPause, RemoteCommand::Stop};
  // Command name → key combination; only bound commands are present.
  std::map<QString, QString> shortcuts;
  bool clickerOn = false;
  QString clickerDevice;
  // Command name → evdev key names ("KEY_PAGEDOWN"); what clickers send by default.
  std::map<QString, QStringList> clickerKeys = DefaultClickerKeys();

  static std::map<QString, QStringList> DefaultClickerKeys();
  bool operator==(const ControlSettings&) const = default;
};

ControlSettings ReadControl(const IniFile& ini);
// Writes both sections and saves the file once.
bool WriteControl(IniFile& ini, const ControlSettings& control);
