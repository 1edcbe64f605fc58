#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One /dev/input/event* node as evdev describes it.
struct InputNode {
  QString path;
  QString name;
  int vendor = 0;
  int product = 0;
  QString phys;  // "usb-0000:00:14.0-2/input1": the port, then the interface
  QString uniq;  // a serial number or a Bluetooth address; often empty
};

// A device as the user knows it: a presenter often makes two or three nodes
// (keys, media keys, a mouse), under one name or the name with a suffix.
struct InputDevice {
  QString name;  // the shortest of its nodes' names
  QStringList names;
  int vendor = 0;
  int product = 0;
  QString place;      // its unique id, else the port it is plugged into
  QStringList paths;  // its nodes, in number order

  // What the settings keep: "Presenter [1d57:ad03 usb-0000:00:14.0-2]".
  QString Id() const;
  // "event5、event6"
  QString NodeNames() const;
};

namespace input_devices {

// "event2" before "event10".
bool NodeOrder(const QString& a, const QString& b);

// The nodes of each device together, devices in the order of their first node.
std::vector<InputDevice> Group(std::vector<InputNode> nodes);

struct Choice {
  const InputDevice* device = nullptr;  // null: none fits, or several do
  int fitting = 0;                      // how many fit the name and the ids
};
// The device `id` names (an Id(), or a bare name as older settings kept it):
// of those with its name, vendor and product, the one at its place, else
// the only one (plugged into another port). Of several elsewhere none is
// taken: one of them may be a keyboard.
Choice Choose(const QString& id, const std::vector<InputDevice>& devices);
// The name within an Id(), for messages.
QString NameOf(const QString& id);

}  // namespace input_devices
