#pragma once

#include <QString>
#include <QStringList>

// The clicker's keys as the dialog names them ("下翻页", "B", "句号", "F5",
// "Esc"); the settings keep evdev's names ("KEY_PAGEDOWN").
namespace clicker_keys {

// The name a person reads; evdev's own for a key without one.
QString Readable(int code);
// The code of a readable name (any case) or an evdev name; -1 for neither.
int Code(const QString& name);

// Lists of names, as the dialog's fields hold them (separated by spaces):
// evdev's → readable, and back. A name neither knows is passed on as it is.
QString ReadableList(const QStringList& evdevNames);
QStringList EvdevList(const QString& readable);

}  // namespace clicker_keys
