/*
 * Checks how input event nodes are put in order, grouped into devices and matched against a stored
 * choice. Group takes raw nodes in any order. It is expected to merge nodes that share vendor,
 * product and port once the /inputN suffix is dropped, and to list devices by their lowest node
 * number. Choose takes a stored Id, an older bare name or a node's own name. It returns at most
 * one device, plus a count of the plugged devices that fit.
 */
#include "control/input_devices.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A hall's laptop: a presenter on a USB port making a keys node and a media
// keys node, a keyboard of the very same name on another port, a second
// presenter of the same make, and a Bluetooth one told apart by its address.
const InputNode kPresenterKeys{
    u"/dev/input/event10"_s, u"Presenter"_s, 0x1d57, 0xad03, u"usb-0000:00:14.0-2/input0"_s, {}};
// Same vendor, product and port as kPresenterKeys; only the name and the /input1 interface differ,
// so Group should fold the two into one device.
const InputNode kPresenterMedia{
    u"/dev/input/event11"_s, u"Presenter Consumer Control"_s, 0x1d57, 0xad03, u"usb-0000:00:14.0-2/input1"_s, {}};
// Shares the name Presenter but neither the vendor:product nor the port, so a match by name alone
// cannot tell it from the presenter.
const InputNode kKeyboard{u"/dev/input/event2"_s, u"Presenter"_s, 0x258a, 0x0016, u"usb-0000:00:14.0-3/input0"_s, {}};
// Identical to kPresenterKeys except for port -4, so only the port separates the two.
const InputNode kOtherPresenter{
    u"/dev/input/event12"_s, u"Presenter"_s, 0x1d57, 0xad03, u"usb-0000:00:14.0-4/input0"_s, {}};
// The sixth field, the address, replaces the port in this device's Id, as the expectation below
// shows.
const InputNode kBluetooth{u"/dev/input/event7"_s, u"BT Remote"_s,        0x046d, 0xb01e,
                           u"00:1a:7d:da:71:13"_s, u"c8:2a:dd:01:02:03"_s};

// NodeOrder compares the trailing numbers, so event10 sorts after event2, where a plain string
// comparison would put it first.
TEST(InputDevices, NodesAreInNumberOrder) {
  QStringList paths{u"/dev/input/event10"_s, u"/dev/input/event2"_s, u"/dev/input/event1"_s};
  std::sort(paths.begin(), paths.end(), input_devices::NodeOrder);
  EXPECT_EQ(paths, (QStringList{u"/dev/input/event1"_s, u"/dev/input/event2"_s, u"/dev/input/event10"_s}));
}

TEST(InputDevices, TheNodesOfOneDeviceGoTogether) {
  const std::vector<InputDevice> devices =
      input_devices::Group({kPresenterMedia, kKeyboard, kBluetooth, kPresenterKeys, kOtherPresenter});
  // Five nodes give four devices: only the two interfaces on port -2 merge, and devices follow
  // their first node number (2, 7, 10, 12).
  ASSERT_EQ(devices.size(), 4u);
  EXPECT_EQ(devices[0].paths, QStringList{kKeyboard.path});
  EXPECT_EQ(devices[1].paths, QStringList{kBluetooth.path});
  const InputDevice& presenter = devices[2];
  EXPECT_EQ(presenter.paths, (QStringList{kPresenterKeys.path, kPresenterMedia.path}));
  EXPECT_EQ(presenter.name, u"Presenter"_s);
  EXPECT_EQ(presenter.NodeNames(), u"event10、event11"_s);
  // The Id strips /input0 from the port and prints vendor and product as four hex digits each.
  EXPECT_EQ(presenter.Id(), u"Presenter [1d57:ad03 usb-0000:00:14.0-2]"_s);
  EXPECT_EQ(devices[3].paths, QStringList{kOtherPresenter.path});
  EXPECT_EQ(devices[1].Id(), u"BT Remote [046d:b01e c8:2a:dd:01:02:03]"_s);

  // Virtual devices have no place: their names tell them apart.
  const InputNode a{u"/dev/input/event20"_s, u"A"_s, 1, 2, {}, {}}, b{u"/dev/input/event21"_s, u"B"_s, 1, 2, {}, {}};
  // With both place fields empty, nodes of one vendor and product stay apart because their names
  // differ.
  EXPECT_EQ(input_devices::Group({a, b}).size(), 2u);
  // With no place, the brackets hold only vendor:product, zero-padded: 1 and 2 become 0001:0002.
  EXPECT_EQ(input_devices::Group({a, b})[0].Id(), u"A [0001:0002]"_s);
}

TEST(InputDevices, TheStoredChoiceNamesOneDeviceOrNone) {
  struct Case {
    const char* what;
    std::vector<InputNode> plugged;
    QString stored;
    QStringList taken;  // the nodes of the device chosen; none when empty
    // How many plugged devices fit the stored value; a count of 2 with no device taken means the
    // match was ambiguous and was refused.
    int fitting;
  };
  const QString presenter = u"Presenter [1d57:ad03 usb-0000:00:14.0-2]"_s;
  const QStringList presenterNodes{kPresenterKeys.path, kPresenterMedia.path};
  const InputNode moved{u"/dev/input/event15"_s, u"Presenter"_s, 0x1d57, 0xad03, u"usb-0000:00:14.0-9/input0"_s, {}};
  // An exact place wins even beside another of the same make; a make or name match alone is taken
  // only when one device fits.
  const Case cases[] = {
      {"the device at its place, not a keyboard of the same name",
       {kKeyboard, kPresenterKeys, kPresenterMedia},
       presenter,
       presenterNodes,
       1},
      {"the same make at its place among two",
       {kOtherPresenter, kPresenterKeys, kPresenterMedia},
       presenter,
       presenterNodes,
       2},
      {"plugged into another port", {kKeyboard, moved}, presenter, {moved.path}, 1},
      {"two of the same make, neither at its place", {kKeyboard, moved, kOtherPresenter}, presenter, {}, 2},
      {"not plugged in", {kKeyboard}, presenter, {}, 0},
      {"by the name alone, as older settings kept it",
       {kBluetooth, kPresenterKeys},
       u"Presenter"_s,
       {kPresenterKeys.path},
       1},
      {"by the name alone, with a keyboard of that name", {kKeyboard, kPresenterKeys}, u"Presenter"_s, {}, 2},
      {"by the name of one of its nodes",
       {kPresenterMedia, kPresenterKeys},
       u"Presenter Consumer Control"_s,
       presenterNodes,
       1},
      {"by its Bluetooth address", {kBluetooth}, u"BT Remote [046d:b01e c8:2a:dd:01:02:03]"_s, {kBluetooth.path}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<InputDevice> devices = input_devices::Group(c.plugged);
    const input_devices::Choice choice = input_devices::Choose(c.stored, devices);
    // A missing device compares as an empty list, so "none" is written as {} in the table.
    EXPECT_EQ(choice.device ? choice.device->paths : QStringList(), c.taken);
    EXPECT_EQ(choice.fitting, c.fitting);
  }
  // NameOf strips the bracketed suffix an Id adds; a name that merely contains brackets mid-text
  // comes back whole.
  EXPECT_EQ(input_devices::NameOf(presenter), u"Presenter"_s);
  EXPECT_EQ(input_devices::NameOf(u"Old [Style] name"_s), u"Old [Style] name"_s);
}

}  // namespace
