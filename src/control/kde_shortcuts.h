#pragma once

#include <QDBusConnection>
#include <map>

#include "control/shortcut_backend.h"

// Global shortcuts in a KDE Plasma session, X11 or Wayland: registered with
// the desktop's own shortcut service over D-Bus, which shows them in the
// system settings and tells us of each press. Every call is asynchronous:
// a slow service never stops the timer.
class KdeShortcuts : public ShortcutBackend {
  Q_OBJECT

 public:
  static inline const QString kService = QStringLiteral("org.kde.kglobalaccel");
  static inline const QString kComponent = QStringLiteral("jsq");

  explicit KdeShortcuts(QDBusConnection bus = QDBusConnection::sessionBus());
  ~KdeShortcuts() override;
  // Whether the service is on `bus` (running or startable).
  static bool Available(const QDBusConnection& bus = QDBusConnection::sessionBus());

  QString Name() const override;
  void Bind(const std::vector<ShortcutBinding>& bindings) override;

 private slots:
  void OnPressed(const QString& component, const QString& action, qlonglong timestamp);

 private:
  QStringList ActionId(const QString& id, const QString& description) const;
  void Finished();

  QDBusConnection bus_;
  // Command name → the action's id at the service.
  std::map<QString, QStringList> registered_;
  bool listening_ = false;
  int pending_ = 0;
  QStringList taken_;
  QString error_;
};
