/*
 * Reads the osc and message sections into plain structs, replacing out-of-range numbers with
 * defaults and dropping entries that fail their checks, and writes them back key by key, saving
 * the file only when every write succeeded. Lists are stored as one value joined with '|'.
 */
#include "settings/console_settings.h"

#include <arpa/inet.h>

#include "settings/settings_schema.h"

using namespace Qt::StringLiterals;

namespace settings {

namespace {

// A list in one value: the presets and addresses hold no '|'.
constexpr QChar kSeparator = u'|';
// Read-side bounds: presets after the twentieth, or longer than 200 characters, are dropped whole;
// the blackout caption is cut to 200.
constexpr int kMaxPresets = 20;
constexpr int kMaxPresetLength = 200;
constexpr int kMaxTimeoutSeconds = 3600;

// toLatin1 turns characters it cannot hold into '?', so such text fails to parse; the 16-byte
// buffer fits an IPv6 address.
bool IsAddress(const QString& text) {
  const QByteArray a = text.toLatin1();
  unsigned char buffer[16];
  return inet_pton(AF_INET, a.constData(), buffer) == 1 || inet_pton(AF_INET6, a.constData(), buffer) == 1;
}

}  // namespace

OscSettings ReadOsc(const IniFile& ini) {
  OscSettings o;
  o.enabled = ini.ReadInteger(kOsc, u"enabled"_s, 0) == 1;
  const int port = ini.ReadInteger(kOsc, u"port"_s, OscSettings::kDefaultPort);
  o.port = RemoteSettings::ValidPort(port) ? port : OscSettings::kDefaultPort;
  o.lan = ini.ReadInteger(kOsc, u"lan"_s, 0) == 1;
  // What is not an address is no address: it lets nobody in.
  for (const QString& a : ini.ReadString(kOsc, u"allowed"_s, {}).split(kSeparator, Qt::SkipEmptyParts))
    if (IsAddress(a.trimmed())) o.allowed << a.trimmed();
  return o;
}

bool WriteOsc(IniFile& ini, const OscSettings& o) {
  return ini.WriteInteger(kOsc, u"enabled"_s, o.enabled ? 1 : 0) && ini.WriteInteger(kOsc, u"port"_s, o.port) &&
         ini.WriteInteger(kOsc, u"lan"_s, o.lan ? 1 : 0) &&
         ini.WriteString(kOsc, u"allowed"_s, o.allowed.join(kSeparator)) && ini.Save();
}

MessageSettings ReadMessage(const IniFile& ini) {
  MessageSettings m;
  for (const QString& p : ini.ReadString(kMessage, u"presets"_s, {}).split(kSeparator, Qt::SkipEmptyParts))
    if (m.presets.size() < kMaxPresets && p.size() <= kMaxPresetLength) m.presets << p;
  const int timeout = ini.ReadInteger(kMessage, u"timeout"_s, 0);
  // Example: a stored -5 or 4000 reads as 0, that is until cleared.
  m.timeoutSeconds = timeout >= 0 && timeout <= kMaxTimeoutSeconds ? timeout : 0;
  m.flash = ini.ReadInteger(kMessage, u"flash"_s, 0) == 1;
  m.blackoutCaption = ini.ReadString(kMessage, u"blackout"_s, {}).left(kMaxPresetLength);
  return m;
}

bool WriteMessage(IniFile& ini, const MessageSettings& m) {
  QStringList presets = m.presets;
  // A '|' inside a preset is removed, as it would split that preset in two when read back.
  presets.replaceInStrings(QString(kSeparator), QString());
  return ini.WriteString(kMessage, u"presets"_s, presets.join(kSeparator)) &&
         ini.WriteInteger(kMessage, u"timeout"_s, m.timeoutSeconds) &&
         ini.WriteInteger(kMessage, u"flash"_s, m.flash ? 1 : 0) &&
         ini.WriteString(kMessage, u"blackout"_s, m.blackoutCaption) && ini.Save();
}

}  // namespace settings
