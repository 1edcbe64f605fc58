/*
 * Groups evdev nodes into the devices a user recognises and finds a stored device again among
 * them. Group sorts the nodes by event number, then merges those with the same vendor, product and
 * place (uniq, else phys without its interface), adding the name to the key only when the place is
 * empty. Id writes a device as name, four-digit hex ids and place; Parse reads that form back, and
 * Choose and NameOf work from the parsed parts.
 */
#include "control/input_devices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The interface a node belongs to is no part of where its device is.
const QRegularExpression kInterface(u"/input\\d+$"_s);
// Captures the name, vendor, product and an optional place: "Presenter [1d57:ad03
// usb-0000:00:14.0-2]" gives "Presenter", 0x1d57, 0xad03 and the port; a bare name does not match.
const QRegularExpression kId(u"^(.*) \\[([0-9a-f]{4}):([0-9a-f]{4})(?: (.+))?\\]$"_s);

// "usb-0000:00:14.0-2/input0" and ".../input1" both become "usb-0000:00:14.0-2", so one device's
// interfaces share a place.
QString PlaceOf(const InputNode& node) {
  if (!node.uniq.isEmpty()) return node.uniq;
  return QString(node.phys).remove(kInterface);
}

// "/dev/input/event10" gives 10; a file not starting with "event", or with no number after it,
// gives nothing.
std::optional<int> NodeNumber(const QString& path) {
  const QString file = QFileInfo(path).fileName();
  if (!file.startsWith(u"event"_s)) return std::nullopt;
  bool ok = false;
  const int number = file.mid(5).toInt(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

struct StoredId {
  QString name;
  std::optional<std::pair<int, int>> ids;
  QString place;
};

StoredId Parse(const QString& id) {
  const QRegularExpressionMatch m = kId.match(id);
  // Unmatched text is a bare name, with no ids or place, so only the name is compared.
  if (!m.hasMatch()) return {id, std::nullopt, {}};
  return {m.captured(1), std::pair(m.captured(2).toInt(nullptr, 16), m.captured(3).toInt(nullptr, 16)), m.captured(4)};
}

}  // namespace

QString InputDevice::Id() const {
  const QString ids = u"%1:%2"_s.arg(vendor, 4, 16, QChar(u'0')).arg(product, 4, 16, QChar(u'0'));
  return place.isEmpty() ? u"%1 [%2]"_s.arg(name, ids) : u"%1 [%2 %3]"_s.arg(name, ids, place);
}

QString InputDevice::NodeNames() const {
  QStringList files;
  for (const QString& path : paths) files << QFileInfo(path).fileName();
  return files.join(QCoreApplication::translate("Clicker", "、"));
}

namespace input_devices {

// Compares numbers only when both paths have different ones: "event2" before "event10", though as
// strings "event10" comes first.
bool NodeOrder(const QString& a, const QString& b) {
  const auto na = NodeNumber(a), nb = NodeNumber(b);
  if (na && nb && *na != *nb) return *na < *nb;
  return a < b;
}

std::vector<InputDevice> Group(std::vector<InputNode> nodes) {
  std::sort(nodes.begin(), nodes.end(),
            [](const InputNode& a, const InputNode& b) { return NodeOrder(a.path, b.path); });
  std::vector<InputDevice> devices;
  // Without a place the name tells devices apart.
  std::map<std::tuple<int, int, QString, QString>, size_t> index;
  for (const InputNode& node : nodes) {
    const QString place = PlaceOf(node);
    const auto key = std::tuple(node.vendor, node.product, place, place.isEmpty() ? node.name : QString());
    // A key already seen returns its device's index; a new key gets the index the push_back below
    // fills.
    const auto [found, fresh] = index.emplace(key, devices.size());
    if (fresh) devices.push_back({node.name, {}, node.vendor, node.product, place, {}});
    InputDevice& device = devices[found->second];
    if (!device.names.contains(node.name)) device.names << node.name;
    // "Presenter" and "Presenter Mouse" give "Presenter"; on a tie the first node's name stays.
    if (node.name.size() < device.name.size()) device.name = node.name;
    device.paths << node.path;
  }
  return devices;
}

Choice Choose(const QString& id, const std::vector<InputDevice>& devices) {
  const StoredId stored = Parse(id);
  std::vector<const InputDevice*> fitting;
  for (const InputDevice& d : devices)
    if (d.names.contains(stored.name) && (!stored.ids || *stored.ids == std::pair(d.vendor, d.product)))
      fitting.push_back(&d);
  // With ids, a device at the stored place wins even when several fit; a bare name only ever takes
  // a single fit.
  if (stored.ids)
    for (const InputDevice* d : fitting)
      if (d->place == stored.place) return {d, static_cast<int>(fitting.size())};
  if (fitting.size() == 1) return {fitting.front(), 1};
  return {nullptr, static_cast<int>(fitting.size())};
}

QString NameOf(const QString& id) { return Parse(id).name; }

}  // namespace input_devices
