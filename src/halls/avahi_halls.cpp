/*
 * Announces this program's service on the local network through the Avahi daemon over D-Bus, and
 * finds the same service announced by other machines. Every daemon request goes out asynchronously
 * through Call, whose continuation runs only on a successful reply; the first error of any kind
 * reaches Failed, which emits Unavailable once. Publish chains three requests: EntryGroupNew, then
 * AddService, then Commit. The announcement_ counter lets late replies from a superseded
 * announcement discard themselves. Browse sets up one service browser; its ItemNew items are
 * queued and resolved a few at a time by ResolveNext, giving Found, while ItemRemove gives Lost.
 */
#include "halls/avahi_halls.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.Avahi"_s;
// Avahi's convention for any network interface and any protocol, IPv4 or IPv6.
constexpr int kAnyInterface = -1, kAnyProtocol = -1;

}  // namespace

AvahiHalls::AvahiHalls(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
  // The TXT record's strings, "aay" on the bus.
  qDBusRegisterMetaType<QByteArrayList>();
}

// Fire-and-forget frees, since no reply can be handled once the object is gone.
AvahiHalls::~AvahiHalls() {
  Withdraw();
  if (!browser_.isEmpty()) Send(browser_, "org.freedesktop.Avahi.ServiceBrowser", "Free", {});
}

QDBusMessage AvahiHalls::Message(const QString& path, const char* interface, const char* method,
                                 const QVariantList& arguments) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, path, QString::fromLatin1(interface), QString::fromLatin1(method));
  call.setArguments(arguments);
  return call;
}

void AvahiHalls::Send(const QString& path, const char* interface, const char* method, const QVariantList& arguments) {
  bus_.send(Message(path, interface, method, arguments));
}

// The reply is handled when it arrives, or after 5000 ms; an error reply goes only to Failed, so
// `then` never sees one.
void AvahiHalls::Call(const QString& path, const char* interface, const char* method, const QVariantList& arguments,
                      std::function<void(const QDBusMessage&)> then) {
  // Never waited for: a daemon that hangs must not hold up the timer.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(Message(path, interface, method, arguments), 5000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, then = std::move(then)](QDBusPendingCallWatcher* w) {
            // Deferred, because the watcher is the sender of the signal being handled.
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            if (!Failed(reply)) then(reply);
          });
}

bool AvahiHalls::Failed(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ErrorMessage) return false;
  // told_ is never reset, so only the first failure of the object's life is reported; later ones
  // are silent.
  if (!told_) {
    told_ = true;
    const bool absent = reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown"_s ||
                        reply.errorName() == u"org.freedesktop.DBus.Error.NoServer"_s ||
                        reply.errorName() == u"org.freedesktop.DBus.Error.Disconnected"_s || !bus_.isConnected();
    emit Unavailable(
        absent ? QCoreApplication::translate("halls",
                                             "本机没有运行 avahi-daemon：不自动查找赛场，只使用手动输入的赛场列表。")
               : QCoreApplication::translate("halls", "avahi-daemon 拒绝了请求（%1）：只使用手动输入的赛场列表。")
                     .arg(reply.errorMessage()));
  }
  return true;
}

void AvahiHalls::Publish(const QString& hall, quint16 port, const QString& version) {
  // Withdrawing first frees any earlier group, so a call with port 0 only withdraws. Example: hall
  // "A" and port 5000 give the service name "A :5000".
  Withdraw();
  if (port == 0) return;
  // Each later Publish or Withdraw increments announcement_, so replies belonging to this call
  // then see a mismatch.
  const quint64 announcement = ++announcement_;
  const QByteArrayList txt = {"txtvers=1", "jsq=" + version.toUtf8(), "hall=" + hall.left(40).toUtf8()};
  // The service's name must be unique on the network: the hall's, and the port's for two halls on one machine.
  const QString name = (hall.isEmpty() ? u"岚拓计时"_s : hall.left(40)) + u" :"_s + QString::number(port);
  Call(u"/"_s, "org.freedesktop.Avahi.Server", "EntryGroupNew", {}, [=, this](const QDBusMessage& made) {
    const QString group = made.arguments().value(0).value<QDBusObjectPath>().path();
    // Announced again or withdrawn meanwhile: this group is not wanted.
    if (announcement != announcement_) return Send(group, "org.freedesktop.Avahi.EntryGroup", "Free", {});
    group_ = group;
    // The arguments are interface, protocol, flags 0, name, type, empty domain and host (the
    // daemon's defaults), port, and the TXT strings.
    Call(group_, "org.freedesktop.Avahi.EntryGroup", "AddService",
         {kAnyInterface, kAnyProtocol, 0u, name, QString::fromLatin1(kServiceType), QString(), QString(),
          QVariant::fromValue<quint16>(port), QVariant::fromValue(txt)},
         [this, announcement](const QDBusMessage&) {
           if (announcement == announcement_) Send(group_, "org.freedesktop.Avahi.EntryGroup", "Commit", {});
         });
  });
}

void AvahiHalls::Withdraw() {
  // Incremented even without a group, so an EntryGroupNew reply still in flight frees its group
  // instead of keeping it.
  ++announcement_;
  if (group_.isEmpty()) return;
  Send(group_, "org.freedesktop.Avahi.EntryGroup", "Free", {});
  group_.clear();
}

void AvahiHalls::Browse() {
  // browsing_ is never cleared, even when the requests fail, so only one browser is ever set up.
  if (browsing_) return;
  browsing_ = true;
  // Prepared, then listened to, then started: no item comes before we listen.
  Call(u"/"_s, "org.freedesktop.Avahi.Server2", "ServiceBrowserPrepare",
       {kAnyInterface, kAnyProtocol, QString::fromLatin1(kServiceType), QString(), 0u},
       [this](const QDBusMessage& made) {
         browser_ = made.arguments().value(0).value<QDBusObjectPath>().path();
         const QString iface = u"org.freedesktop.Avahi.ServiceBrowser"_s;
         bus_.connect(kService, browser_, iface, u"ItemNew"_s, this, SLOT(ItemNew(QDBusMessage)));
         bus_.connect(kService, browser_, iface, u"ItemRemove"_s, this, SLOT(ItemRemove(QDBusMessage)));
         // The reply carries nothing needed; an error still reaches Failed through Call.
         Call(browser_, "org.freedesktop.Avahi.ServiceBrowser", "Start", {}, [](const QDBusMessage&) {});
       });
}

// Signal arguments are interface, protocol, name, type, domain and flags; the type at index 3 is
// the one browsed, so it is skipped. The length cuts bound what is stored as a key.
AvahiHalls::Item AvahiHalls::ItemOf(const QDBusMessage& message) {
  const QVariantList a = message.arguments();
  return {a.value(0).toInt(), a.value(1).toInt(), a.value(2).toString().left(63), a.value(4).toString().left(255)};
}

void AvahiHalls::ItemNew(const QDBusMessage& message) {
  const Item item = ItemOf(message);
  // Repeated announcements of an item already resolved or in progress are ignored.
  if (found_.contains(item) || queued_.contains(item)) return;
  // A flood is cut short: what is followed stays within bounds.
  if (found_.size() + queued_.size() >= kMaxFound || waiting_.size() >= kMaxWaiting) return;
  queued_.insert(item);
  waiting_.push_back(item);
  ResolveNext();
}

void AvahiHalls::ItemRemove(const QDBusMessage& message) {
  const Item item = ItemOf(message);
  if (const auto found = found_.find(item); found != found_.end()) {
    const tournament::HallAddress address = found->second;
    found_.erase(found);
    // Gone only when no other announcement leads to the same address.
    if (std::none_of(found_.begin(), found_.end(), [&](const auto& f) { return f.second == address; }))
      emit Lost(address);
  }
}

// Keeps at most kResolving lookups in flight; each completion decrements the count and calls this
// again, so the queue drains.
void AvahiHalls::ResolveNext() {
  while (resolving_ < kResolving && !waiting_.empty()) {
    const Item item = waiting_.front();
    waiting_.pop_front();
    ++resolving_;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, u"/"_s, u"org.freedesktop.Avahi.Server"_s, u"ResolveService"_s);
    call.setArguments(
        {item.interface, item.protocol, item.name, QString::fromLatin1(kServiceType), item.domain, kAnyProtocol, 0u});
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, item](QDBusPendingCallWatcher* w) {
      w->deleteLater();
      --resolving_;
      // Cleared whatever the outcome, so an item that failed to resolve can be taken up again if
      // it is announced again.
      queued_.erase(item);
      const QDBusMessage reply = w->reply();
      const QVariantList a = reply.arguments();
      // The resolve reply holds the address at index 7, the port at 8 and the TXT strings at 9, so
      // at least ten arguments are needed.
      if (reply.type() == QDBusMessage::ReplyMessage && a.size() >= 10) {
        const QByteArrayList txt = qdbus_cast<QByteArrayList>(a.value(9));
        QString hall;
        bool ours = false;
        for (const QByteArray& entry : txt) {
          // "jsq=" is the entry Publish writes, marking announcements made by this program.
          if (entry.startsWith("jsq=")) ours = true;
          if (entry.startsWith("hall=")) hall = QString::fromUtf8(entry.mid(5)).left(40);
        }
        QHostAddress ip;
        const quint16 port = a.value(8).value<quint16>();
        // Only our own service, at an address, is followed.
        if (ours && port != 0 && ip.setAddress(a.value(7).toString())) {
          // The normalised text form is what ItemRemove compares to decide whether another item
          // still leads to the same address.
          const tournament::HallAddress address{ip.toString().toLower(), port};
          found_[item] = address;
          emit Found(address, hall);
        }
      }
      // Called on every outcome, errors included, so a failed lookup never stalls the queue.
      ResolveNext();
    });
  }
}
