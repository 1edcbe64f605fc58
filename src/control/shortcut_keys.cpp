/*
 * Converts one key combination between the settings text, an X11 keysym with a modifier mask, and
 * a portal trigger string. Letters, digits and F1 to F24 are computed from Qt's key codes; every
 * other key must appear in the named-key table. FromText accepts a combination only when Keysym
 * finds a keysym for it, and PortalTrigger names keys through the same three cases, so any stored
 * combination has both an X11 form and a portal form.
 */
#include "control/shortcut_keys.h"

#include <QKeySequence>
#include <array>

using namespace Qt::StringLiterals;

namespace shortcut_keys {
namespace {

// Keys beyond letters, digits and printable ASCII: Qt's key, X11's keysym
// and the keysym's name.
struct NamedKey {
  Qt::Key key;
  uint32_t keysym;
  const char* name;
};
// Named searches this table linearly. A key missing from it has no keysym and no portal name, so
// FromText rejects it.
constexpr std::array<NamedKey, 29> kNamedKeys{{
    {Qt::Key_Space, 0x20, "space"},
    {Qt::Key_Escape, 0xff1b, "Escape"},
    {Qt::Key_Tab, 0xff09, "Tab"},
    {Qt::Key_Backspace, 0xff08, "BackSpace"},
    {Qt::Key_Return, 0xff0d, "Return"},
    {Qt::Key_Enter, 0xff8d, "KP_Enter"},
    {Qt::Key_Insert, 0xff63, "Insert"},
    {Qt::Key_Delete, 0xffff, "Delete"},
    {Qt::Key_Pause, 0xff13, "Pause"},
    {Qt::Key_Print, 0xff61, "Print"},
    {Qt::Key_Home, 0xff50, "Home"},
    {Qt::Key_End, 0xff57, "End"},
    {Qt::Key_Left, 0xff51, "Left"},
    {Qt::Key_Up, 0xff52, "Up"},
    {Qt::Key_Right, 0xff53, "Right"},
    {Qt::Key_Down, 0xff54, "Down"},
    {Qt::Key_PageUp, 0xff55, "Page_Up"},
    {Qt::Key_PageDown, 0xff56, "Page_Down"},
    {Qt::Key_Period, 0x2e, "period"},
    {Qt::Key_Comma, 0x2c, "comma"},
    {Qt::Key_Minus, 0x2d, "minus"},
    {Qt::Key_Equal, 0x3d, "equal"},
    {Qt::Key_Slash, 0x2f, "slash"},
    {Qt::Key_Semicolon, 0x3b, "semicolon"},
    {Qt::Key_MediaPlay, 0x1008ff14, "XF86AudioPlay"},
    {Qt::Key_MediaStop, 0x1008ff15, "XF86AudioStop"},
    {Qt::Key_MediaPrevious, 0x1008ff16, "XF86AudioPrev"},
    {Qt::Key_MediaNext, 0x1008ff17, "XF86AudioNext"},
    {Qt::Key_MediaPause, 0x1008ff31, "XF86AudioPause"},
}};

// Covers F1 through F24: FunctionKey accepts Key_F1 up to Key_F1 + 23.
constexpr int kFunctionKeys = 24;

const NamedKey* Named(Qt::Key key) {
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return &k;
  return nullptr;
}

bool LetterOrDigit(Qt::Key key) {
  return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

bool FunctionKey(Qt::Key key) { return key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys; }

}  // namespace

uint32_t Keysym(Qt::Key key) {
  if (LetterOrDigit(key)) return QChar(key).toLower().unicode();  // X names the unshifted letter
  // Function-key keysyms follow F1's one after another, so F3 gives F1's keysym + 2.
  if (FunctionKey(key)) return 0xffbe + (key - Qt::Key_F1);
  const NamedKey* named = Named(key);
  return named ? named->keysym : 0;
}

uint16_t X11Modifiers(Qt::KeyboardModifiers modifiers) {
  uint16_t mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kShift;
  if (modifiers & Qt::ControlModifier) mask |= kControl;
  if (modifiers & Qt::AltModifier) mask |= kMod1;
  if (modifiers & Qt::MetaModifier) mask |= kMod4;
  return mask;
}

std::optional<QKeyCombination> FromText(const QString& text) {
  const QKeySequence sequence = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
  // Empty text gives zero combinations and text like "Ctrl+A, B" gives two. Both are refused,
  // since each binding is a single chord.
  if (sequence.count() != 1) return std::nullopt;
  const QKeyCombination keys = sequence[0];
  const Qt::KeyboardModifiers allowed = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  // Any modifier outside these four, such as the keypad flag, is refused, since X11Modifiers and
  // PortalTrigger map only these.
  if (keys.keyboardModifiers() & ~allowed) return std::nullopt;
  if (Keysym(keys.key()) == 0) return std::nullopt;
  return keys;
}

QString ToText(QKeyCombination keys) { return QKeySequence(keys).toString(QKeySequence::PortableText); }

QString PortalTrigger(QKeyCombination keys) {
  QString trigger;
  const Qt::KeyboardModifiers m = keys.keyboardModifiers();
  // Modifiers always come out in the order CTRL, ALT, SHIFT, LOGO, whatever the text's order:
  // Ctrl+Shift+A becomes "CTRL+SHIFT+a".
  if (m & Qt::ControlModifier) trigger += u"CTRL+"_s;
  if (m & Qt::AltModifier) trigger += u"ALT+"_s;
  if (m & Qt::ShiftModifier) trigger += u"SHIFT+"_s;
  if (m & Qt::MetaModifier) trigger += u"LOGO+"_s;
  const Qt::Key key = keys.key();
  if (LetterOrDigit(key)) return trigger + QChar(key).toLower();
  // Qt numbers F keys one after another, so Key_F5 gives 5 and the trigger ends in "F5".
  if (FunctionKey(key)) return trigger + u"F%1"_s.arg(key - Qt::Key_F1 + 1);
  const NamedKey* named = Named(key);
  // An unnamed key gives an empty string rather than a trigger of bare modifiers.
  return named ? trigger + QLatin1String(named->name) : QString();
}

}  // namespace shortcut_keys
