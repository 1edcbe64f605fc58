#pragma once

#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <optional>

// One key combination in the forms each place that binds it wants: the
// settings' text, X11's keysym and modifier mask, the XDG shortcut trigger
// the portal takes. Only keys that every path can name are offered, so a
// combination stored once works wherever the program runs.
namespace shortcut_keys {

// X11's modifier masks.
inline constexpr uint16_t kShift = 1, kLock = 2, kControl = 4, kMod1 = 8, kMod4 = 64;

// "Ctrl+Alt+S" and back; nullopt for empty text or a key no path can bind.
std::optional<QKeyCombination> FromText(const QString& text);
QString ToText(QKeyCombination keys);

// X11: the keysym of the key (0 when none) and the modifier mask.
uint32_t Keysym(Qt::Key key);
uint16_t X11Modifiers(Qt::KeyboardModifiers modifiers);

// "CTRL+ALT+s", as the GlobalShortcuts portal's preferred_trigger.
QString PortalTrigger(QKeyCombination keys);

}  // namespace shortcut_keys
