/*
 * Tests Clicker. It finds an input device by a name with vendor and product ids, and grabs every
 * node that matches, so the device's keys reach no other program. It emits KeyPressed for every
 * key, and Pressed with the command mapped to a key. Devices are made through uinput as
 * VirtualClicker, and the tests skip when that cannot be done. OthersCanGrab tries the exclusive
 * grab from outside, and WaitFor lets the event loop run until the clicker or the signal spies
 * catch up.
 */
#include "control/clicker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>

#include "wait_for.h"

using namespace Qt::StringLiterals;

namespace {

// KeyCode trims spaces but accepts only evdev's KEY_ names; KeyName is its reverse.
TEST(Clicker, KeyNamesAreEvdevs) {
  EXPECT_EQ(Clicker::KeyCode(u"KEY_PAGEDOWN"_s), KEY_PAGEDOWN);
  EXPECT_EQ(Clicker::KeyCode(u" KEY_DOT "_s), KEY_DOT);
  EXPECT_EQ(Clicker::KeyName(KEY_F5), u"KEY_F5"_s);
  for (const QString& bad : {u"PAGEDOWN"_s, u"KEY_NOSUCH"_s, u""_s, u"ABS_X"_s}) EXPECT_LT(Clicker::KeyCode(bad), 0);
}

TEST(Clicker, AFolderWithoutDevicesSaysSo) {
  QTemporaryDir folder;
  // ListDevices scans the folder it is given, so an empty temporary folder gives no devices and a
  // problem text saying so.
  const Clicker::Listing none = Clicker::ListDevices(folder.path());
  EXPECT_TRUE(none.devices.empty());
  EXPECT_TRUE(none.problem.contains(u"没有输入设备"_s)) << none.problem.toStdString();

  // A node that is no input device is passed over.
  QFile fake(folder.filePath(u"event0"_s));
  // An empty file named like an event node cannot be read as an input device. It is skipped, and
  // the problem now says that no device has keys.
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.close();
  EXPECT_TRUE(Clicker::ListDevices(folder.path()).problem.contains(u"没有带按键"_s));

  // Taking a device that is not there waits for it.
  Clicker clicker(folder.path());
  // Take with a name that matches nothing does not fail. Holding stays false and Status says the
  // device was not found.
  clicker.Take(u"Presenter"_s, {});
  EXPECT_FALSE(clicker.Holding());
  EXPECT_TRUE(clicker.Status().contains(u"没有找到“Presenter”"_s));
  // Release also clears the status text.
  clicker.Release();
  EXPECT_TRUE(clicker.Status().isEmpty());
}

// A presentation clicker made through uinput: PageDown, PageUp, B and Escape.
class VirtualClicker {
 public:
  // ClickerId joins these three into the id that Take looks for.
  static constexpr const char* kName = "jsq test clicker";
  static constexpr int kVendor = 0x1d57, kProduct = 0xad03;
  // A different vendor makes a device with the same name and product that Take must not match.
  explicit VirtualClicker(int vendor = kVendor) {
    libevdev* device = libevdev_new();
    libevdev_set_name(device, kName);
    libevdev_set_id_vendor(device, vendor);
    libevdev_set_id_product(device, kProduct);
    libevdev_enable_event_type(device, EV_KEY);
    for (unsigned key : {KEY_PAGEDOWN, KEY_PAGEUP, KEY_B, KEY_ESC})
      libevdev_enable_event_code(device, EV_KEY, key, nullptr);
    // On failure error_ holds a negative errno and uinput_ stays null, so the tests check Error
    // before they touch the node.
    error_ = libevdev_uinput_create_from_device(device, LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput_);
    libevdev_free(device);
  }
  ~VirtualClicker() {
    if (uinput_) libevdev_uinput_destroy(uinput_);
  }
  int Error() const { return error_; }
  QString Node() const { return QString::fromLatin1(libevdev_uinput_get_devnode(uinput_)); }
  // Press and release are each followed by SYN_REPORT, so a reader sees two complete events.
  void Press(unsigned key) {
    libevdev_uinput_write_event(uinput_, EV_KEY, key, 1);
    libevdev_uinput_write_event(uinput_, EV_SYN, SYN_REPORT, 0);
    libevdev_uinput_write_event(uinput_, EV_KEY, key, 0);
    libevdev_uinput_write_event(uinput_, EV_SYN, SYN_REPORT, 0);
  }

 private:
  libevdev_uinput* uinput_ = nullptr;
  int error_ = 0;
};

// Whether another reader can have the device to itself.
bool OthersCanGrab(const QString& node) {
  // The node is opened non-blocking so the probe never waits. A failed open or libevdev setup
  // counts as not grabbable.
  const int fd = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK);
  libevdev* device = nullptr;
  if (fd < 0 || libevdev_new_from_fd(fd, &device) < 0) return false;
  // The grab succeeds only when no other reader holds the device exclusively. Freeing the device
  // and closing the fd give up the probe's own grab.
  const bool grabbed = libevdev_grab(device, LIBEVDEV_GRAB) == 0;
  libevdev_free(device);
  ::close(fd);
  return grabbed;
}

QString ClickerId() {
  // Builds "name [vendor:product]", with each id as four lowercase hex digits, padded with zeros.
  return u"%1 [%2:%3]"_s.arg(QLatin1String(VirtualClicker::kName))
      .arg(VirtualClicker::kVendor, 4, 16, QChar(u'0'))
      .arg(VirtualClicker::kProduct, 4, 16, QChar(u'0'));
}

TEST(Clicker, TakesTheDeviceAloneAndFindsItAgainWhenPluggedBack) {
  if (!QFile::exists(u"/dev/uinput"_s))
    GTEST_SKIP() << "/dev/uinput is absent: this machine cannot make a virtual input device";
  // Kept in a unique_ptr so that reset can unplug the device and a new one can be plugged in
  // later.
  auto plugged = std::make_unique<VirtualClicker>();
  if (plugged->Error() < 0) GTEST_SKIP() << "no virtual input device can be made: " << std::strerror(-plugged->Error());
  // A keyboard of the same name from another maker, plugged in first.
  const VirtualClicker keyboard(0x258a);

  Clicker clicker;
  QSignalSpy pressed(&clicker, &Clicker::Pressed), keys(&clicker, &Clicker::KeyPressed);
  // Only PAGEDOWN and B are mapped. ESC, which the device also has, is left without a command.
  clicker.Take(ClickerId(), {{KEY_PAGEDOWN, u"next"_s}, {KEY_B, u"start-pause"_s}});
  ASSERT_TRUE(WaitFor([&] { return clicker.Holding(); })) << clicker.Status().toStdString();
  const QString node = plugged->Node();
  EXPECT_FALSE(OthersCanGrab(node));  // its keys reach no other program
  // The keyboard differs only in its vendor id, so Take must have left it free.
  EXPECT_TRUE(OthersCanGrab(keyboard.Node()));
  EXPECT_TRUE(clicker.Status().contains(QFileInfo(node).fileName())) << clicker.Status().toStdString();

  plugged->Press(KEY_PAGEDOWN);
  plugged->Press(KEY_ESC);  // not mapped: shown in the dialog, runs nothing
  plugged->Press(KEY_B);
  // Three presses give three KeyPressed signals but only two Pressed, since ESC has no command.
  ASSERT_TRUE(WaitFor([&] { return pressed.count() == 2 && keys.count() == 3; }));
  EXPECT_EQ(pressed.at(0).at(0).toString(), u"next"_s);
  EXPECT_EQ(pressed.at(1).at(0).toString(), u"start-pause"_s);

  plugged.reset();  // unplugged
  // Destroying the uinput device removes its node, and the clicker must notice this without being
  // asked.
  ASSERT_TRUE(WaitFor([&] { return !clicker.Holding(); }));
  EXPECT_TRUE(clicker.Status().contains(u"已拔出"_s));
  plugged = std::make_unique<VirtualClicker>();
  // A new device with the same id is taken again without another call to Take.
  ASSERT_TRUE(WaitFor([&] { return clicker.Holding(); })) << clicker.Status().toStdString();
  plugged->Press(KEY_PAGEDOWN);
  EXPECT_TRUE(WaitFor([&] { return pressed.count() == 3; }));

  clicker.Release();
  // Release gives up the grab, so other readers can take the device again.
  EXPECT_TRUE(OthersCanGrab(plugged->Node()));
}

// A presenter that makes two nodes of one name: both are taken.
TEST(Clicker, TakesEveryNodeOfTheDevice) {
  if (!QFile::exists(u"/dev/uinput"_s))
    GTEST_SKIP() << "/dev/uinput is absent: this machine cannot make a virtual input device";
  // Two devices with the same name and ids act as one presenter with two nodes. Take must grab
  // both and deliver the presses from each.
  VirtualClicker keysNode, mediaNode;
  if (keysNode.Error() < 0) GTEST_SKIP() << "no virtual input device can be made: " << std::strerror(-keysNode.Error());

  Clicker clicker;
  QSignalSpy pressed(&clicker, &Clicker::Pressed);
  clicker.Take(ClickerId(), {{KEY_PAGEDOWN, u"next"_s}, {KEY_ESC, u"stop"_s}});
  ASSERT_TRUE(WaitFor([&] { return clicker.Holding(); })) << clicker.Status().toStdString();
  EXPECT_FALSE(OthersCanGrab(keysNode.Node()));
  EXPECT_FALSE(OthersCanGrab(mediaNode.Node()));
  keysNode.Press(KEY_PAGEDOWN);
  mediaNode.Press(KEY_ESC);
  ASSERT_TRUE(WaitFor([&] { return pressed.count() == 2; }));
  // Status names every node that is held.
  for (const VirtualClicker* v : {&keysNode, &mediaNode})
    EXPECT_TRUE(clicker.Status().contains(QFileInfo(v->Node()).fileName())) << clicker.Status().toStdString();
}

}  // namespace
