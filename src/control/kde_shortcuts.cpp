#include "control/kde_shortcuts.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kPath = u"/kglobalaccel"_s;
const QString kInterface = u"org.kde.KGlobalAccel"_s;
const QString kComponentInterface = u"org.kde.kglobalaccel.Component"_s;
const QString kFriendlyName = u"岚拓计时软件"_s;
// The user's keys replace whatever the service remembers for the action.
constexpr uint kSetPresent = 2, kNoAutoloading = 4;
constexpr int kGoodbyeMs = 500;

}  // namespace

KdeShortcuts::KdeShortcuts(QDBusConnection bus) : bus_(std::move(bus)) {}

KdeShortcuts::~KdeShortcuts() {
  // The service holds an action's keys until told its program is gone; it
  // keeps the action, so the desktop's settings still list it. The program
  // ends right after and unsent calls with it: the last answer is awaited,
  // briefly (calls on one connection go out in order).
  std::optional<QDBusPendingCall> last;
  for (const auto& [id, actionId] : registered_) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"setInactive"_s);
    message.setArguments({actionId});
    last = bus_.asyncCall(message, kGoodbyeMs);
  }
  if (last) last->waitForFinished();
}

bool KdeShortcuts::Available(const QDBusConnection& bus) {
  QDBusConnectionInterface* names = bus.interface();
  if (!bus.isConnected() || !names) return false;
  if (names->isServiceRegistered(kService)) return true;
  const QDBusReply<QStringList> activatable = names->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kService);
}

QString KdeShortcuts::Name() const { return QCoreApplication::translate("Shortcuts", "KDE 全局快捷键服务"); }

QStringList KdeShortcuts::ActionId(const QString& id, const QString& description) const {
  return {kComponent, id, kFriendlyName, description};
}

void KdeShortcuts::Bind(const std::vector<ShortcutBinding>& bindings) {
  taken_.clear();
  error_.clear();
  auto call = [this](const QString& method, const QVariantList& arguments, auto onReply) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    ++pending_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, onReply] {
      watcher->deleteLater();
      if (watcher->isError() && error_.isEmpty())
        error_ =
            QCoreApplication::translate("Shortcuts", "KDE 全局快捷键服务没有回应：%1").arg(watcher->error().message());
      else if (!watcher->isError())
        onReply(*watcher);
      Finished();
    });
  };
  // Commands no longer bound are taken out of the desktop's list.
  std::map<QString, QStringList> wanted;
  for (const ShortcutBinding& b : bindings) wanted[b.id] = ActionId(b.id, b.description);
  for (const auto& [id, actionId] : registered_)
    if (!wanted.contains(id)) call(u"unregister"_s, {kComponent, id}, [](QDBusPendingCallWatcher&) {});
  registered_ = wanted;
  for (const ShortcutBinding& b : bindings) {
    const QStringList& actionId = registered_.at(b.id);
    call(u"doRegister"_s, {actionId}, [](QDBusPendingCallWatcher&) {});
    const QList<int> keys{b.keys.toCombined()};
    call(u"setShortcut"_s, {actionId, QVariant::fromValue(keys), kSetPresent | kNoAutoloading},
         [this, id = b.id, keys](QDBusPendingCallWatcher& reply) {
           // The service answers with the keys it gave the action: none when
           // another program has them.
           if (QDBusPendingReply<QList<int>>(reply).value() != keys) taken_ << id;
         });
  }
  if (!listening_ && !bindings.empty()) {
    call(u"getComponent"_s, {kComponent}, [this](QDBusPendingCallWatcher& reply) {
      const QString path = QDBusPendingReply<QDBusObjectPath>(reply).value().path();
      listening_ = bus_.connect(kService, path, kComponentInterface, u"globalShortcutPressed"_s, this,
                                SLOT(OnPressed(QString, QString, qlonglong)));
    });
  }
  if (pending_ == 0) emit Bound({}, {});
}

void KdeShortcuts::Finished() {
  if (--pending_ == 0) emit Bound(taken_, error_);
}

void KdeShortcuts::OnPressed(const QString& component, const QString& action, qlonglong) {
  if (component == kComponent && registered_.contains(action)) emit Pressed(action);
}
