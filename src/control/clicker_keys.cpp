/*
 * Translates between evdev key codes and the names the dialog shows. A fixed table gives the names
 * of common keys; letters, digits and function keys drop "KEY_"; every other key keeps evdev's
 * name. The list functions apply this to each name separated by spaces.
 */
#include "control/clicker_keys.h"

#include <linux/input-event-codes.h>

#include <QRegularExpression>

#include "control/clicker.h"

using namespace Qt::StringLiterals;

namespace {

struct Named {
  int code;
  const char16_t* name;
};

// Keys clickers and keyboards send whose evdev names say little to a reader.
constexpr Named kNames[] = {
    {KEY_PAGEDOWN, u"下翻页"},
    {KEY_PAGEUP, u"上翻页"},
    {KEY_DOT, u"句号"},
    {KEY_COMMA, u"逗号"},
    {KEY_ESC, u"Esc"},
    {KEY_SPACE, u"空格"},
    {KEY_ENTER, u"回车"},
    {KEY_TAB, u"Tab"},
    {KEY_BACKSPACE, u"退格"},
    {KEY_LEFT, u"左"},
    {KEY_RIGHT, u"右"},
    {KEY_UP, u"上"},
    {KEY_DOWN, u"下"},
    {KEY_HOME, u"Home"},
    {KEY_END, u"End"},
    {KEY_VOLUMEUP, u"音量加"},
    {KEY_VOLUMEDOWN, u"音量减"},
    {KEY_MUTE, u"静音"},
    {KEY_PLAYPAUSE, u"播放暂停"},
    {KEY_NEXTSONG, u"下一曲"},
    {KEY_PREVIOUSSONG, u"上一曲"},
    {BTN_LEFT, u"鼠标左键"},
    {BTN_RIGHT, u"鼠标右键"},
};

// Letters, digits and function keys read as their evdev names without "KEY_".
const QRegularExpression kPlain(u"^([A-Z0-9]|F[0-9]{1,2})$"_s);

}  // namespace

namespace clicker_keys {

// The table is checked first; KEY_F5 then becomes "F5", while a key like KEY_LEFTCTRL keeps its
// evdev name.
QString Readable(int code) {
  for (const Named& n : kNames)
    if (n.code == code) return QString::fromUtf16(n.name);
  const QString evdev = Clicker::KeyName(code);
  const QString bare = evdev.mid(4);
  return evdev.startsWith(u"KEY_"_s) && kPlain.match(bare).hasMatch() ? bare : evdev;
}

// Table names match in any case, and "b" becomes "B" and then KEY_B; any other name must be an
// evdev name in evdev's own case.
int Code(const QString& name) {
  const QString trimmed = name.trimmed();
  for (const Named& n : kNames)
    if (trimmed.compare(QString::fromUtf16(n.name), Qt::CaseInsensitive) == 0) return n.code;
  if (kPlain.match(trimmed.toUpper()).hasMatch()) return Clicker::KeyCode(u"KEY_"_s + trimmed.toUpper());
  return Clicker::KeyCode(trimmed);
}

QString ReadableList(const QStringList& evdevNames) {
  QStringList names;
  for (const QString& name : evdevNames) {
    const int code = Clicker::KeyCode(name);
    names << (code < 0 ? name : Readable(code));
  }
  return names.join(u' ');
}

// For example, "下翻页 b" gives KEY_PAGEDOWN and KEY_B.
QStringList EvdevList(const QString& readable) {
  QStringList names;
  for (const QString& name : readable.split(u' ', Qt::SkipEmptyParts)) {
    const int code = Code(name);
    names << (code < 0 ? name : Clicker::KeyName(code));
  }
  return names;
}

}  // namespace clicker_keys
