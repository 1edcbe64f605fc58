#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <functional>

#include "control/shortcut_backend.h"

// One shortcut as the portal's calls carry it: "(sa{sv})".
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// Global shortcuts on Wayland desktops whose portal has the GlobalShortcuts
// interface: a session of our shortcuts, bound with the user's keys as the
// preferred triggers (the desktop may ask the user to confirm or change
// them). Each Bind closes the last session and opens a new one, so the
// portal always holds exactly the shortcuts set.
class PortalShortcuts : public ShortcutBackend {
  Q_OBJECT

 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
  static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

  explicit PortalShortcuts(QDBusConnection bus = QDBusConnection::sessionBus());
  ~PortalShortcuts() override;

  QString Name() const override;
  void Bind(const std::vector<ShortcutBinding>& bindings) override;

 private slots:
  void OnActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);

 private:
  using OnResponse = std::function<void(uint response, const QVariantMap& results)>;
  // Calls a method that answers with a request object, whose Response comes later.
  void Request(const QString& method, QVariantList arguments, const QString& token, OnResponse onResponse);
  void CloseSession(const QString& session);
  void BindInSession(const std::vector<ShortcutBinding>& bindings);
  void Fail(const QString& error);

  QDBusConnection bus_;
  QString session_;
  int generation_ = 0;  // a newer Bind makes older answers stale
  bool listening_ = false;
};
