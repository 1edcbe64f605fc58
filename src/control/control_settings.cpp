/*
 * Reads the "shortcuts" and "clicker" sections of the ini file into ControlSettings and writes
 * them back, one key per command. Commands that take an argument get no shortcut key.
 */
#include "control/control_settings.h"

#include "control/shortcut_keys.h"

using namespace Qt::StringLiterals;

namespace {

const QString kShortcuts = u"shortcuts"_s;
const QString kClicker = u"clicker"_s;

}  // namespace

std::map<QString, QStringList> ControlSettings::DefaultClickerKeys() {
  return {{u"next"_s, {u"KEY_PAGEDOWN"_s}},
          {u"previous"_s, {u"KEY_PAGEUP"_s}},
          {u"start-pause"_s, {u"KEY_B"_s, u"KEY_DOT"_s, u"KEY_F5"_s}},
          {u"stop"_s, {u"KEY_ESC"_s}}};
}

ControlSettings ReadControl(const IniFile& ini) {
  ControlSettings c;
  for (const RemoteCommandEntry& e : kRemoteCommands) {
    if (e.argument) continue;  // no key can give its argument
    const QString name = QLatin1String(e.name);
    // A combination no path can bind is no shortcut, not a broken one.
    if (const auto keys = shortcut_keys::FromText(ini.ReadString(kShortcuts, name, {})))
      c.shortcuts[name] = shortcut_keys::ToText(*keys);
  }
  // Only the value 1 turns the clicker on.
  c.clickerOn = ini.ReadInteger(kClicker, u"enabled"_s, 0) == 1;
  c.clickerDevice = ini.ReadString(kClicker, u"device"_s, {});
  for (RemoteCommand command : ControlSettings::kClickerCommands) {
    const QString name = RemoteCommandName(command);
    // "-" stands for a missing key, which leaves that command's default keys in place; a key that
    // is present but empty gives an empty list, so the command has no keys.
    const QString keys = ini.ReadString(kClicker, name, u"-"_s);
    if (keys != u"-"_s) c.clickerKeys[name] = keys.split(u' ', Qt::SkipEmptyParts);
  }
  return c;
}

bool WriteControl(IniFile& ini, const ControlSettings& c) {
  bool ok = true;
  for (const RemoteCommandEntry& e : kRemoteCommands) {
    if (e.argument) continue;
    const QString name = QLatin1String(e.name);
    const auto found = c.shortcuts.find(name);
    // Every command without an argument is written, empty when unbound, so a removed binding
    // replaces the one on file.
    ok = ok && ini.WriteString(kShortcuts, name, found == c.shortcuts.end() ? QString() : found->second);
  }
  ok = ok && ini.WriteInteger(kClicker, u"enabled"_s, c.clickerOn ? 1 : 0) &&
       ini.WriteString(kClicker, u"device"_s, c.clickerDevice);
  for (RemoteCommand command : ControlSettings::kClickerCommands) {
    const QString name = RemoteCommandName(command);
    const auto found = c.clickerKeys.find(name);
    // A clicker command with no keys is written empty, which reads back as no keys rather than the
    // defaults.
    ok = ok && ini.WriteString(kClicker, name, found == c.clickerKeys.end() ? QString() : found->second.join(u' '));
  }
  // The && stops at the first failed write, so nothing after it is written and the file is not
  // saved.
  return ok && ini.Save();
}
