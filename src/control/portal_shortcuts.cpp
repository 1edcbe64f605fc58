/*
 * Binds global shortcuts through the desktop portal's GlobalShortcuts interface. Bind closes any
 * old session, bumps the generation and asks for a new session; the session's Response leads to
 * BindInSession, whose Response lists the shortcuts the portal kept. Both calls answer twice: the
 * method call returns a request object, and the real result comes later as that object's Response
 * signal, which a ResponseListener hears. Answers from an older generation are dropped, and
 * Activated presses become Pressed only for the current session.
 */
#include "control/portal_shortcuts.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>
#include <utility>

#include "control/shortcut_keys.h"

using namespace Qt::StringLiterals;

// Writes the "(sa{sv})" structure the portal expects for each shortcut.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

namespace {

const QString kRequestInterface = u"org.freedesktop.portal.Request"_s;
const QString kSessionInterface = u"org.freedesktop.portal.Session"_s;

// Where the portal puts the request object for `token`: it is listened to
// before the call, so an early answer is not missed.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  // A unique bus name such as ":1.42" becomes "1_42": the leading colon is dropped and dots become
  // underscores, as the portal builds its request paths.
  QString sender = bus.baseService().mid(1);
  sender.replace(u'.', u'_');
  return u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(sender, token);
}

// The session handle may come as an object path or as a string; either gives the path text.
QString PathOf(const QVariant& value) {
  return value.metaType() == QMetaType::fromType<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                                    : value.toString();
}

// Receives one request's Response and then goes.
class ResponseListener : public QObject {
  Q_OBJECT

 public:
  ResponseListener(QDBusConnection bus, QString path, std::function<void(uint, const QVariantMap&)> done,
                   QObject* parent)
      : QObject(parent), bus_(std::move(bus)), path_(std::move(path)), done_(std::move(done)) {
    // Subscribing in the constructor means the Response is already heard when Request sends the
    // call.
    bus_.connect(PortalShortcuts::kService, path_, kRequestInterface, u"Response"_s, this,
                 SLOT(OnResponse(uint, QVariantMap)));
  }
  ~ResponseListener() override {
    bus_.disconnect(PortalShortcuts::kService, path_, kRequestInterface, u"Response"_s, this,
                    SLOT(OnResponse(uint, QVariantMap)));
  }
  // done_ is moved out and cleared first, so a second Response does nothing; deleteLater keeps the
  // object alive while done runs.
  void Give(uint response, const QVariantMap& results) {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    done(response, results);
  }

 public slots:
  void OnResponse(uint response, const QVariantMap& results) { Give(response, results); }

 private:
  QDBusConnection bus_;
  QString path_;
  std::function<void(uint, const QVariantMap&)> done_;
};

}  // namespace

PortalShortcuts::PortalShortcuts(QDBusConnection bus) : bus_(std::move(bus)) {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalShortcuts::~PortalShortcuts() { CloseSession(std::exchange(session_, {})); }

QString PortalShortcuts::Name() const {
  return QCoreApplication::translate("Shortcuts", "桌面门户（GlobalShortcuts）");
}

void PortalShortcuts::Request(const QString& method, QVariantList arguments, const QString& token,
                              OnResponse onResponse) {
  // Parented to this, a listener whose Response never comes is deleted with the backend.
  auto* listener = new ResponseListener(bus_, RequestPath(bus_, token), std::move(onResponse), this);
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, listener] {
    watcher->deleteLater();
    // A successful reply only means the portal took the request; the result comes to the listener.
    // On an error no Response will come, so the listener goes and Bound reports the failure.
    if (!watcher->isError()) return;
    listener->deleteLater();
    Fail(QCoreApplication::translate("Shortcuts", "此桌面的门户不提供全局快捷键（%1）。")
             .arg(watcher->error().message()));
  });
}

void PortalShortcuts::CloseSession(const QString& session) {
  if (!session.isEmpty())
    bus_.asyncCall(QDBusMessage::createMethodCall(kService, session, kSessionInterface, u"Close"_s));
}

void PortalShortcuts::Fail(const QString& error) { emit Bound({}, error); }

void PortalShortcuts::Bind(const std::vector<ShortcutBinding>& bindings) {
  // Until the new session is set, the empty session_ makes OnActivated ignore every press.
  CloseSession(std::exchange(session_, {}));
  const int generation = ++generation_;
  // An empty list only releases the shortcuts: Bound comes at once and no session is opened.
  if (bindings.empty()) return emit Bound({}, {});
  // One subscription serves every session; OnActivated filters by session path.
  if (!listening_)
    listening_ = bus_.connect(kService, kPath, kInterface, u"Activated"_s, this,
                              SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
  // Generation 3 gives "jsq_3", so each Bind listens on its own request path.
  const QString token = u"jsq_%1"_s.arg(generation);
  const QVariantMap options{{u"handle_token"_s, token}, {u"session_handle_token"_s, token}};
  Request(u"CreateSession"_s, {options}, token,
          [this, generation, bindings](uint response, const QVariantMap& results) {
            const QString session = PathOf(results.value(u"session_handle"_s));
            // A newer binding has its own session: this one would hold keys nobody asked for.
            if (generation != generation_) return CloseSession(session);
            // 0 is success; any other response leaves no session and reports failure.
            if (response != 0) return Fail(QCoreApplication::translate("Shortcuts", "桌面门户没有建立快捷键会话。"));
            session_ = session;
            BindInSession(bindings);
          });
}

void PortalShortcuts::BindInSession(const std::vector<ShortcutBinding>& bindings) {
  QList<PortalShortcut> shortcuts;
  for (const ShortcutBinding& b : bindings)
    shortcuts.append(
        {b.id, {{u"description"_s, b.description}, {u"preferred_trigger"_s, shortcut_keys::PortalTrigger(b.keys)}}});
  // A Bind made while the desktop's dialog is open raises generation_, and the answer is then
  // dropped.
  const int generation = generation_;
  const QString token = u"jsq_bind_%1"_s.arg(generation);
  Request(u"BindShortcuts"_s,
          {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(),
           QVariantMap{{u"handle_token"_s, token}}},
          token, [this, generation, bindings](uint response, const QVariantMap& results) {
            if (generation != generation_) return;
            if (response == 1) return Fail(QCoreApplication::translate("Shortcuts", "在桌面的对话框中取消了快捷键。"));
            if (response != 0) return Fail(QCoreApplication::translate("Shortcuts", "桌面门户没有设置快捷键。"));
            QList<PortalShortcut> bound;
            // The returned list is read with the operator>> above.
            results.value(u"shortcuts"_s).value<QDBusArgument>() >> bound;
            QStringList taken;
            // Any requested id the portal left out is reported as taken: three requested and two
            // returned gives one taken.
            for (const ShortcutBinding& b : bindings)
              if (std::none_of(bound.begin(), bound.end(), [&](const PortalShortcut& s) { return s.id == b.id; }))
                taken << b.id;
            emit Bound(taken, {});
          });
}

void PortalShortcuts::OnActivated(const QDBusObjectPath& session, const QString& id, qulonglong, const QVariantMap&) {
  if (!session_.isEmpty() && session.path() == session_) emit Pressed(id);
}

#include "portal_shortcuts.moc"
