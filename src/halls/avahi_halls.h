#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "tournament/hall_list.h"

// Halls on the local network through DNS-SD, spoken to avahi-daemon over
// D-Bus: a hall announces its stage view (its name, port and the program's
// version in the TXT record) with an entry group; the director browses for
// the others and resolves each to an address. Without avahi-daemon it says
// so once, and the list typed by hand does the work alone. A hostile device
// announcing hundreds of services gets at most kMaxFound followed, resolved
// a few at a time.
class AvahiHalls : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kServiceType = "_jsq-hall._tcp";
  static constexpr size_t kMaxFound = 100;
  static constexpr size_t kMaxWaiting = 256;
  static constexpr int kResolving = 4;

  explicit AvahiHalls(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);
  ~AvahiHalls() override;

  // Announces this hall's stage view, or withdraws it (an empty port).
  void Publish(const QString& hall, quint16 port, const QString& version);
  void Withdraw();
  // Looks for the other halls from now on.
  void Browse();

 signals:
  void Found(const tournament::HallAddress& address, const QString& hall);
  void Lost(const tournament::HallAddress& address);
  // avahi-daemon cannot be reached, or refused: said once.
  void Unavailable(const QString& reason);

 private slots:
  void ItemNew(const QDBusMessage& message);
  void ItemRemove(const QDBusMessage& message);

 private:
  struct Item {
    int interface, protocol;
    QString name, domain;
    bool operator<(const Item& o) const {
      return std::tie(interface, protocol, name, domain) < std::tie(o.interface, o.protocol, o.name, o.domain);
    }
  };
  static Item ItemOf(const QDBusMessage& message);
  static QDBusMessage Message(const QString& path, const char* interface, const char* method,
                              const QVariantList& arguments);
  // A call whose answer is not needed, and one answered later through `then` (not on an error).
  void Send(const QString& path, const char* interface, const char* method, const QVariantList& arguments);
  void Call(const QString& path, const char* interface, const char* method, const QVariantList& arguments,
            std::function<void(const QDBusMessage&)> then);
  bool Failed(const QDBusMessage& reply);
  void ResolveNext();

  QDBusConnection bus_;
  QString group_;             // the entry group's path, while announced
  quint64 announcement_ = 0;  // counts announcements and withdrawals
  QString browser_;           // the browser's path, while browsing
  bool browsing_ = false;
  bool told_ = false;
  std::deque<Item> waiting_;
  std::set<Item> queued_;
  int resolving_ = 0;
  std::map<Item, tournament::HallAddress> found_;
};
