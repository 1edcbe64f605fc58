#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// A command's global shortcut as the backends take it: the command's name,
// what the desktop's own settings show for it, and the keys.
struct ShortcutBinding {
  QString id;
  QString description;
  QKeyCombination keys;
};

// One way of getting key presses while another program has the focus.
class ShortcutBackend : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // How the dialog names this way ("X11 键盘抓取", …).
  virtual QString Name() const = 0;
  // Replaces every binding with these (an empty list releases them all).
  // The outcome comes as Bound, at once or when the desktop answers.
  virtual void Bind(const std::vector<ShortcutBinding>& bindings) = 0;

 signals:
  void Pressed(const QString& id);
  // `taken`: the ids whose keys another program holds; `error`: why nothing
  // could be bound, empty when the rest are in place.
  void Bound(const QStringList& taken, const QString& error);
};
