/*
 * Tests the shortcut dialog, which edits global key combinations for each remote command and picks
 * an input device, the clicker, together with its keys. The dialog is built from stored
 * ControlSettings, the name of the key-grabbing way (empty when there is none) and a device
 * listing. Settings() reads the edits back. accept() checks the edits first; when they cannot
 * work, it keeps the dialog open and shows a message in Problem().
 */
#include "ui/shortcut_dialog.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two shortcuts and the clicker on, with the device named by a display name followed by bracketed
// vendor:product ids and a physical path.
ControlSettings Stored() {
  ControlSettings c;
  c.shortcuts = {{u"start"_s, u"Ctrl+Alt+S"_s}, {u"next"_s, u"F8"_s}};
  c.clickerOn = true;
  c.clickerDevice = u"Presenter [1d57:ad03 usb-0000:00:14.0-2]"_s;
  return c;
}

// A keyboard of the presenter's very name, and the presenter's two nodes.
const Clicker::Listing kDevices{
    {{u"Presenter"_s, {u"Presenter"_s}, 0x258a, 0x0016, u"usb-0000:00:14.0-3"_s, {u"/dev/input/event3"_s}},
     {u"Presenter"_s,
      {u"Presenter"_s},
      0x1d57,
      0xad03,
      u"usb-0000:00:14.0-2"_s,
      {u"/dev/input/event7"_s, u"/dev/input/event8"_s}}},
    {}};

TEST(ShortcutDialog, ShowsAndGivesBackTheSettings) {
  ShortcutDialog dialog(Stored(), u"X11 键盘抓取"_s, kDevices, nullptr);
  // Start shows its stored combination; Reset had none and stays empty.
  EXPECT_EQ(dialog.KeyEdit(RemoteCommand::Start)->keySequence().toString(QKeySequence::PortableText), u"Ctrl+Alt+S"_s);
  EXPECT_TRUE(dialog.KeyEdit(RemoteCommand::Reset)->keySequence().isEmpty());
  EXPECT_EQ(dialog.Device()->currentData().toString(), Stored().clickerDevice);
  // The device is matched by its full stored identity, so of the two entries named Presenter the
  // second is chosen, listed with its event node names.
  EXPECT_EQ(dialog.Device()->currentText(), u"Presenter（event7、event8）"_s);
  EXPECT_EQ(dialog.Device()->count(), 2);
  EXPECT_EQ(dialog.Device()->itemData(0, Qt::ToolTipRole).toString(), u"Presenter [258a:0016 usb-0000:00:14.0-3]"_s);
  // Key names a person reads; evdev's, which the settings keep, in the tooltip.
  EXPECT_EQ(dialog.ClickerKeys(RemoteCommand::StartPause)->text(), u"B 句号 F5"_s);
  EXPECT_EQ(dialog.ClickerKeys(RemoteCommand::StartPause)->toolTip(), u"KEY_B KEY_DOT KEY_F5"_s);
  EXPECT_EQ(dialog.ClickerKeys(RemoteCommand::Next)->text(), u"下翻页"_s);
  EXPECT_EQ(dialog.ClickerKeys(RemoteCommand::Stop)->text(), u"Esc"_s);
  // Left unchanged, the dialog gives back exactly the settings it was built from.
  EXPECT_EQ(dialog.Settings(), Stored());

  dialog.KeyEdit(RemoteCommand::Start)->clear();  // switched off
  dialog.KeyEdit(RemoteCommand::Switch)->setKeySequence(QKeySequence(u"Meta+V"_s));
  // Several spaces between names are accepted, and the tooltip follows the text as it is set.
  dialog.ClickerKeys(RemoteCommand::Next)->setText(u"下翻页  右"_s);
  EXPECT_EQ(dialog.ClickerKeys(RemoteCommand::Next)->toolTip(), u"KEY_PAGEDOWN KEY_RIGHT"_s);
  dialog.ClickerKeys(RemoteCommand::Stop)->setText(u"esc KEY_F6"_s);  // as typed: any case, or evdev's name
  const ControlSettings chosen = dialog.Settings();
  // The cleared Start drops out of the map instead of staying with an empty value.
  EXPECT_EQ(chosen.shortcuts, (std::map<QString, QString>{{u"next"_s, u"F8"_s}, {u"switch"_s, u"Meta+V"_s}}));
  EXPECT_EQ(chosen.clickerKeys.at(u"next"_s), (QStringList{u"KEY_PAGEDOWN"_s, u"KEY_RIGHT"_s}));
  EXPECT_EQ(chosen.clickerKeys.at(u"stop"_s), (QStringList{u"KEY_ESC"_s, u"KEY_F6"_s}));

  // A key pressed on the clicker is named the same way.
  dialog.ShowPressedKey(KEY_PAGEDOWN);
  const auto* pressed = dialog.findChild<QLabel*>(u"pressedKey"_s);
  EXPECT_EQ(pressed->text(), u"刚按下的键：下翻页"_s);
  EXPECT_EQ(pressed->toolTip(), u"KEY_PAGEDOWN"_s);
}

TEST(ShortcutDialog, AClickerStoredByItsNameAloneIsFoundAndKeptByWhatItIs) {
  ControlSettings stored = Stored();
  stored.clickerDevice = u"Presenter Remote"_s;  // as older settings kept it
  Clicker::Listing devices = kDevices;
  // The extra name matches the stored value, so a lookup by name alone picks index 1, and
  // Settings() then gives back that device's full identity.
  devices.devices[1].names << u"Presenter Remote"_s;
  ShortcutDialog dialog(stored, u"X11 键盘抓取"_s, devices, nullptr);
  EXPECT_EQ(dialog.Device()->currentIndex(), 1);
  EXPECT_EQ(dialog.Settings().clickerDevice, u"Presenter [1d57:ad03 usb-0000:00:14.0-2]"_s);
}

TEST(ShortcutDialog, RefusesWhatCannotWork) {
  struct Case {
    const char* what;
    std::function<void(ShortcutDialog&)> change;
    const char16_t* says;
  };
  const Case cases[] = {
      {"one combination for two commands",
       [](ShortcutDialog& d) { d.KeyEdit(RemoteCommand::Stop)->setKeySequence(QKeySequence(u"F8"_s)); }, u"同时用于"},
      {"a key no path can bind",
       [](ShortcutDialog& d) { d.KeyEdit(RemoteCommand::Stop)->setKeySequence(QKeySequence(Qt::Key_Adiaeresis)); },
       u"不能用作全局快捷键"},
      {"an unknown clicker key", [](ShortcutDialog& d) { d.ClickerKeys(RemoteCommand::Stop)->setText(u"翻页"_s); },
       u"不是已知的按键名称"},
      {"one clicker key for two commands",
       [](ShortcutDialog& d) { d.ClickerKeys(RemoteCommand::Stop)->setText(u"下翻页"_s); }, u"同时用于"},
      {"one clicker key for two commands, by evdev's name",
       [](ShortcutDialog& d) { d.ClickerKeys(RemoteCommand::Stop)->setText(u"KEY_PAGEDOWN"_s); }, u"同时用于"},
      {"the clicker on without a device",
       [](ShortcutDialog& d) {
         // Clearing the list leaves no current device while the clicker is switched on.
         d.Device()->clear();
         d.ClickerOn()->setChecked(true);
       },
       u"请先选择设备"},
  };
  // Each case starts from a fresh dialog with one bad change. The first case reuses F8, which
  // Stored() already gives to next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShortcutDialog dialog(Stored(), u"X11 键盘抓取"_s, kDevices, nullptr);
    c.change(dialog);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Problem()->text().contains(QString::fromUtf16(c.says)))
        << dialog.Problem()->text().toStdString();
  }
}

TEST(ShortcutDialog, WithoutAWayItNamesTheCommandLinesAndAStoredDeviceStaysChoosable) {
  ControlSettings stored = Stored();
  stored.clickerDevice = u"Unplugged Presenter [1d57:ad04 usb-0000:00:14.0-1]"_s;
  const Clicker::Listing none{{}, u"没有权限读取输入设备"_s};
  // An empty way name plus an empty listing with a reason: the key fields are disabled, and the
  // path label offers command-line switches such as --start instead.
  ShortcutDialog dialog(stored, {}, none, nullptr);
  const auto* path = dialog.findChild<QLabel*>(u"path"_s);
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->text().contains(u" --start"_s));
  EXPECT_FALSE(dialog.KeyEdit(RemoteCommand::Start)->isEnabled());
  EXPECT_EQ(dialog.findChild<QLabel*>(u"devices"_s)->text(), u"没有权限读取输入设备"_s);
  // The stored but unplugged device is still added and selected, marked as not connected, so it
  // stays choosable.
  EXPECT_EQ(dialog.Device()->currentData().toString(), stored.clickerDevice);
  EXPECT_EQ(dialog.Device()->currentText(), u"Unplugged Presenter（未连接）"_s);
}

// The keyboard alone opens, walks and closes the dialog: a key field takes
// combinations, but Escape still cancels and Tab still moves on.
TEST(ShortcutDialog, EscapeInAKeyFieldClosesTheDialogAndTabLeavesIt) {
  ShortcutDialog dialog(Stored(), u"X11 键盘抓取"_s, kDevices, nullptr);
  dialog.show();
  // Made active so that key clicks reach the focused widget inside it.
  QApplication::setActiveWindow(&dialog);
  QKeySequenceEdit* first = dialog.KeyEdit(kRemoteCommands[0].command);
  first->setFocus();
  // QKeySequenceEdit may hand focus to an inner child, so either the edit or a descendant of it
  // holds focus.
  ASSERT_TRUE(first->hasFocus() || first->isAncestorOf(QApplication::focusWidget()));
  const QKeySequence before = first->keySequence();

  // Tab moves focus out instead of being recorded as a combination.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_FALSE(first->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(first->keySequence(), before);

  first->setFocus();
  // Escape closes the dialog as rejected, and it is not recorded either.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(first->keySequence(), before);
}

}  // namespace
