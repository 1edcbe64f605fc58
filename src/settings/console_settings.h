#pragma once

#include <QString>
#include <QStringList>

#include "settings/ini_file.h"

// What the operator's console uses: the OSC server (section "osc") and the
// messages and black screen (section "message").
namespace settings {

inline const QString kOsc = QStringLiteral("osc");
inline const QString kMessage = QStringLiteral("message");

// OSC has no login: on 127.0.0.1 only, unless `lan`, and then only from the
// addresses listed (none listed: none from outside).
struct OscSettings {
  static constexpr int kDefaultPort = 8390;
  bool enabled = false;
  int port = kDefaultPort;
  bool lan = false;
  QStringList allowed;  // IPv4 or IPv6 addresses
};
OscSettings ReadOsc(const IniFile& ini);
bool WriteOsc(IniFile& ini, const OscSettings& osc);

// The user's own presets (after the shipped ones), the time-out a message
// is given by default (0: until cleared), whether it flashes, and what the
// black screen shows (empty: nothing; the contest's name, say).
struct MessageSettings {
  QStringList presets;
  int timeoutSeconds = 0;
  bool flash = false;
  QString blackoutCaption;
  bool operator==(const MessageSettings&) const = default;
};
MessageSettings ReadMessage(const IniFile& ini);
bool WriteMessage(IniFile& ini, const MessageSettings& message);

}  // namespace settings
