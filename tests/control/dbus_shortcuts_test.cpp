// The desktop services that take global shortcuts, stood in for on the test's
// own session bus: KDE's shortcut service and the desktop portal, each on a
// connection of its own, as another process would be.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QSignalSpy>
#include <QTimer>

#include "control/kde_shortcuts.h"
#include "control/portal_shortcuts.h"
#include "control/shortcut_keys.h"
#include "wait_for.h"

using namespace Qt::StringLiterals;

namespace {

// id is used as the command, "命令 " plus id as the label, and keys are parsed by
// shortcut_keys::FromText; keys must be text that FromText accepts.
ShortcutBinding Binding(const char* id, const QString& keys) {
  return {QString::fromLatin1(id), u"命令 "_s + QLatin1String(id), *shortcut_keys::FromText(keys)};
}

QDBusConnection StandInBus(const QString& name) {
  return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

// KDE's service: gives an action the keys asked for, unless they are in `held`.
class KdeStandIn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.KGlobalAccel")

 public:
  // held lists the combined key codes that setShortcut refuses. registered holds the whole action
  // ids joined with |, inactive holds the first two parts of the id, and keys maps an action name
  // to the keys it was given.
  QList<int> held;
  QStringList registered, unregistered, inactive;
  std::map<QString, QList<int>> keys;
  // lastFlags holds the flags of the latest setShortcut call.
  uint lastFlags = 0;

 public slots:
  void doRegister(const QStringList& actionId) { registered << actionId.join(u'|'); }
  // An empty reply means at least one of the wanted keys is held. Otherwise the action gets the
  // keys it asked for.
  QList<int> setShortcut(const QStringList& actionId, const QList<int>& wanted, uint flags) {
    lastFlags = flags;
    for (int k : wanted)
      if (held.contains(k)) return {};
    keys[actionId.value(1)] = wanted;
    return wanted;
  }
  QDBusObjectPath getComponent(const QString& component) { return QDBusObjectPath(u"/component/"_s + component); }
  void setInactive(const QStringList& actionId) { inactive << actionId.mid(0, 2).join(u'|'); }
  bool unregister(const QString& component, const QString& action) {
    unregistered << component + u'|' + action;
    return true;
  }
};

class DbusShortcutsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Skips when no session bus is connected. The tests expect to run on a bus of their own.
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (the test runs in its own)";
  }
};

// Only the stand-ins answer here: a service installed on the machine (a real
// KDE shortcut service) is never started on the test's bus.
TEST_F(DbusShortcutsTest, TheBusStartsNoServiceOfTheMachine) {
  const QDBusReply<QStringList> activatable = QDBusConnection::sessionBus().interface()->activatableServiceNames();
  ASSERT_TRUE(activatable.isValid());
  EXPECT_EQ(activatable.value().join(u' ').toStdString(), "org.freedesktop.DBus");
}

TEST_F(DbusShortcutsTest, KdeServiceRegistersReportsTakenAndDeliversPresses) {
  QDBusConnection service = StandInBus(u"kde"_s);
  KdeStandIn standIn;
  // Ctrl+Alt+J is held, so the stop binding must come back as refused.
  standIn.held = {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_J).toCombined()};
  ASSERT_TRUE(service.registerObject(u"/kglobalaccel"_s, &standIn, QDBusConnection::ExportAllSlots));
  // The object is exported before the name is taken, so the backend finds it as soon as the
  // service appears.
  ASSERT_TRUE(service.registerService(KdeShortcuts::kService));
  EXPECT_TRUE(KdeShortcuts::Available());

  KdeShortcuts backend;
  QSignalSpy bound(&backend, &ShortcutBackend::Bound), pressed(&backend, &ShortcutBackend::Pressed);
  backend.Bind({Binding("start", u"Ctrl+Alt+K"_s), Binding("stop", u"Ctrl+Alt+J"_s)});
  // Bound comes once for each Bind, with the ids that could not be bound and an error text, which
  // is empty here.
  ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));
  EXPECT_EQ(bound.at(0).at(0).toStringList(), QStringList{u"stop"_s});
  EXPECT_TRUE(bound.at(0).at(1).toString().isEmpty());
  // The KGlobalAccel action id holds the component, the action, a display name and the binding's
  // label, in that order.
  EXPECT_TRUE(standIn.registered.contains(u"jsq|start|岚拓计时软件|命令 start"_s));
  EXPECT_EQ(standIn.keys[u"start"_s],
            QList<int>{QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K).toCombined()});
  EXPECT_EQ(standIn.lastFlags, 6u);  // the user's keys, not ones the service remembers

  // Sends globalShortcutPressed as the service does, with component, action and a timestamp, from
  // the service's own connection.
  auto press = [&](const QString& component, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(u"/component/jsq"_s, u"org.kde.kglobalaccel.Component"_s,
                                                     u"globalShortcutPressed"_s);
    signal << component << action << qlonglong(1);
    service.send(signal);
  };
  press(u"other"_s, u"start"_s);  // another program's action of the same name
  press(u"jsq"_s, u"start"_s);
  ASSERT_TRUE(WaitFor([&] { return pressed.count() >= 1; }));
  // Exactly one press arrives, because the press for the other component was ignored.
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed.at(0).at(0).toString(), u"start"_s);

  // Commands no longer set leave the desktop's list.
  backend.Bind({Binding("start", u"Ctrl+Alt+K"_s)});
  ASSERT_TRUE(WaitFor([&] { return bound.count() == 2; }));
  // Binding again without stop unregisters stop only, and start stays registered.
  EXPECT_EQ(standIn.unregistered, QStringList{u"jsq|stop"_s});
  // The name is released so that a later test can own it on a new connection.
  service.unregisterService(KdeShortcuts::kService);
}

TEST_F(DbusShortcutsTest, KdeServiceGetsTheKeysBackWhenTheProgramEnds) {
  QDBusConnection service = StandInBus(u"kde"_s);
  KdeStandIn standIn;
  ASSERT_TRUE(service.registerObject(u"/kglobalaccel"_s, &standIn, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService(KdeShortcuts::kService));
  {
    // When the backend is destroyed at the end of the block, both actions are marked inactive and
    // neither is unregistered.
    KdeShortcuts backend;
    QSignalSpy bound(&backend, &ShortcutBackend::Bound);
    backend.Bind({Binding("start", u"Ctrl+Alt+K"_s), Binding("stop", u"Ctrl+Alt+J"_s)});
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));
    EXPECT_TRUE(standIn.inactive.isEmpty());
  }
  // The actions stay in the desktop's list, their keys free for other programs.
  ASSERT_TRUE(WaitFor([&] { return standIn.inactive.size() == 2; }));
  standIn.inactive.sort();
  EXPECT_EQ(standIn.inactive, (QStringList{u"jsq|start"_s, u"jsq|stop"_s}));
  EXPECT_TRUE(standIn.unregistered.isEmpty());
  service.unregisterService(KdeShortcuts::kService);
}

TEST_F(DbusShortcutsTest, KdeServiceThatDoesNotAnswerIsAnError) {
  // No stand-in: nothing owns the name.
  KdeShortcuts backend;
  QSignalSpy bound(&backend, &ShortcutBackend::Bound);
  backend.Bind({Binding("start", u"Ctrl+Alt+K"_s)});
  ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));
  // Even when the call fails, Bind still emits Bound once, with an error saying the service did
  // not answer.
  EXPECT_TRUE(bound.at(0).at(1).toString().contains(u"没有回应"_s));
}

// A portal session object: records its Close.
class SessionStandIn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

 public:
  // closed_ refers to PortalStandIn's closed list. That list is declared before sessionObjects, so
  // it outlives every session object.
  explicit SessionStandIn(QStringList& closed, QString path) : closed_(closed), path_(std::move(path)) {}
 public slots:
  void Close() { closed_ << path_; }

 private:
  QStringList& closed_;
  QString path_;
};

// The portal: sessions per caller, triggers it takes unless they are `held`.
class PortalStandIn : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")

 public:
  explicit PortalStandIn(QDBusConnection bus) : bus_(std::move(bus)) {}
  QStringList held, triggers, closed, sessions;
  std::vector<std::unique_ptr<SessionStandIn>> sessionObjects;

  // Emits Activated for a session path and a shortcut id. The backend must ignore sessions it did
  // not create.
  void Activate(const QString& session, const QString& id) {
    QDBusMessage signal =
        QDBusMessage::createSignal(PortalShortcuts::kPath, PortalShortcuts::kInterface, u"Activated"_s);
    signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1) << QVariantMap();
    bus_.send(signal);
  }

 public slots:
  QDBusObjectPath CreateSession(const QVariantMap& options) {
    const QString sender = Sender();
    // The session path joins the caller's name and the caller's session_handle_token.
    const QString session = u"/org/freedesktop/portal/desktop/session/%1/%2"_s.arg(
        sender, options.value(u"session_handle_token"_s).toString());
    sessions << session;
    sessionObjects.push_back(std::make_unique<SessionStandIn>(closed, session));
    bus_.registerObject(session, sessionObjects.back().get(), QDBusConnection::ExportAllSlots);
    return Respond(options, {{u"session_handle"_s, session}});
  }
  // Records every preferred trigger it is asked for, and answers with only the shortcuts whose
  // trigger is not held.
  QDBusObjectPath BindShortcuts(const QDBusObjectPath&, const QList<PortalShortcut>& shortcuts, const QString&,
                                const QVariantMap& options) {
    QList<PortalShortcut> bound;
    for (const PortalShortcut& s : shortcuts) {
      const QString trigger = s.properties.value(u"preferred_trigger"_s).toString();
      triggers << trigger;
      if (!held.contains(trigger)) bound << s;
    }
    return Respond(options, {{u"shortcuts"_s, QVariant::fromValue(bound)}});
  }

 private:
  QString Sender() const {
    // mid(1) drops the leading ':' of a unique name, so :1.42 becomes 1_42.
    QString sender = message().service().mid(1);
    return sender.replace(u'.', u'_');
  }
  // The answer comes on the request object after the call returns, as the portal's does.
  QDBusObjectPath Respond(const QVariantMap& options, const QVariantMap& results) {
    const QString path =
        u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(Sender(), options.value(u"handle_token"_s).toString());
    // A zero-time timer sends Response only after this call has returned, so the backend must
    // already be waiting on the request path. The 0 sent first is the success code.
    QTimer::singleShot(0, this, [this, path, results] {
      QDBusMessage signal = QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
      signal << 0u << results;
      bus_.send(signal);
    });
    return QDBusObjectPath(path);
  }
  QDBusConnection bus_;
};

TEST_F(DbusShortcutsTest, PortalSessionBindsTheTriggersAndDeliversItsOwnPresses) {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  QDBusConnection service = StandInBus(u"portal"_s);
  PortalStandIn standIn(service);
  // Triggers are held in the portal's text form, the form the backend must send for Ctrl+Alt+J.
  standIn.held = {u"CTRL+ALT+j"_s};
  ASSERT_TRUE(service.registerObject(PortalShortcuts::kPath, &standIn, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService(PortalShortcuts::kService));

  {
    PortalShortcuts backend;
    QSignalSpy bound(&backend, &ShortcutBackend::Bound), pressed(&backend, &ShortcutBackend::Pressed);
    backend.Bind({Binding("next", u"Ctrl+Alt+PgDown"_s), Binding("stop", u"Ctrl+Alt+J"_s)});
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));
    EXPECT_EQ(bound.at(0).at(0).toStringList(), QStringList{u"stop"_s});
    EXPECT_TRUE(bound.at(0).at(1).toString().isEmpty());
    // Keys are converted to trigger text: the modifiers become CTRL+ALT, PgDown becomes Page_Down
    // and a letter is written in lowercase.
    EXPECT_EQ(standIn.triggers, (QStringList{u"CTRL+ALT+Page_Down"_s, u"CTRL+ALT+j"_s}));

    // An Activated signal for another session must not become a press.
    standIn.Activate(u"/org/freedesktop/portal/desktop/session/someone/else"_s, u"next"_s);
    standIn.Activate(standIn.sessions.at(0), u"next"_s);
    ASSERT_TRUE(WaitFor([&] { return pressed.count() >= 1; }));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toString(), u"next"_s);

    // Binding again replaces the session: the old one is closed.
    backend.Bind({Binding("next", u"F7"_s)});
    // The second Bind creates a new session and closes the first one.
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 2 && standIn.closed.size() == 1; }));
    EXPECT_EQ(standIn.closed.at(0), standIn.sessions.at(0));
    EXPECT_EQ(standIn.triggers.last(), u"F7"_s);
  }
  // The program's end closes the last session.
  EXPECT_TRUE(WaitFor([&] { return standIn.closed.size() == 2; }));
  service.unregisterService(PortalShortcuts::kService);
}

TEST_F(DbusShortcutsTest, APortalSessionAnsweredAfterANewerBindingIsClosed) {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  QDBusConnection service = StandInBus(u"portal"_s);
  PortalStandIn standIn(service);
  ASSERT_TRUE(service.registerObject(PortalShortcuts::kPath, &standIn, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService(PortalShortcuts::kService));
  {
    PortalShortcuts backend;
    QSignalSpy bound(&backend, &ShortcutBackend::Bound);
    // The second binding comes before the portal answers the first.
    backend.Bind({Binding("next", u"F7"_s)});
    // This Bind comes before the first Response. The first session, once answered, is closed
    // without binding anything, so only F8 reaches the portal.
    backend.Bind({Binding("next", u"F8"_s)});
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 1 && standIn.closed.size() == 1; }));
    ASSERT_EQ(standIn.sessions.size(), 2);
    EXPECT_EQ(standIn.closed, QStringList{standIn.sessions.at(0)});
    EXPECT_EQ(standIn.triggers, QStringList{u"F8"_s});
  }
  // Destroying the backend closes the session that remains.
  EXPECT_TRUE(WaitFor([&] { return standIn.closed.size() == 2; }));
  service.unregisterService(PortalShortcuts::kService);
}

TEST_F(DbusShortcutsTest, APortalWithoutGlobalShortcutsIsSaidPlainly) {
  PortalShortcuts backend;  // nothing owns the portal's name on this bus
  QSignalSpy bound(&backend, &ShortcutBackend::Bound);
  backend.Bind({Binding("start", u"Ctrl+Alt+K"_s)});
  ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));
  // The error must say plainly that the portal offers no global shortcuts.
  EXPECT_TRUE(bound.at(0).at(1).toString().contains(u"不提供全局快捷键"_s));
}

}  // namespace

#include "dbus_shortcuts_test.moc"
