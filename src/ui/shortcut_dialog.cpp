/*
 * Builds the shortcut dialog in two columns: global key combinations, with one QKeySequenceEdit
 * per command that takes no argument, and clicker settings, with a device choice and one key-name
 * field per clicker command. The constructor fills every control from the current ControlSettings
 * and keeps the edits in keyEdits_ and clickerKeys_. Settings() reads those maps back, and Fault()
 * checks them when OK is pressed; accept() closes only when Fault() finds nothing. The Show
 * methods update the status labels while the dialog is open, and an event filter on each key edit
 * turns a plain Escape into Cancel.
 */
#include "ui/shortcut_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "control/clicker_keys.h"
#include "control/input_devices.h"
#include "control/shortcut_backends.h"
#include "control/shortcut_keys.h"

using namespace Qt::StringLiterals;

namespace {

// The text can be selected with the mouse so a message can be copied, and it wraps so that long
// texts do not widen the columns.
QLabel* WrappedLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

ShortcutDialog::ShortcutDialog(const ControlSettings& current, const QString& path, const Clicker::Listing& devices,
                               QWidget* parent)
    : QDialog(parent) {
  setObjectName(u"Fshortcuts"_s);
  setWindowTitle(u"快捷键"_s);

  auto* keysBox = new QGroupBox(u"全局快捷键（其他程序在前台时也有效）"_s, this);
  auto* keysColumn = new QVBoxLayout(keysBox);
  auto* keysForm = new QFormLayout;
  // With no backend (empty path), the text says that no global shortcut can be set and adds the
  // lines to bind in the desktop's settings, built from this executable's path; otherwise it names
  // the backend.
  keysColumn->addWidget(WrappedLabel(path.isEmpty() ? u"此桌面上本程序无法设置全局快捷键。"_s + u'\n' +
                                                          BindInDesktopText(QCoreApplication::applicationFilePath())
                                                    : u"快捷键经由：%1。每个组合键都可以清除（即不用）。"_s.arg(path),
                                     u"path"_s, keysBox));
  for (const RemoteCommandEntry& c : kRemoteCommands) {
    if (c.argument) continue;  // no key can give its argument
    auto* edit = new QKeySequenceEdit(keysBox);
    edit->setObjectName(QLatin1String(c.name));
    edit->setClearButtonEnabled(true);
    // With no backend, the edits stay visible but disabled, still showing the stored combinations.
    edit->setEnabled(!path.isEmpty());
    const auto stored = current.shortcuts.find(QLatin1String(c.name));
    // A command with no stored entry starts empty, which means no shortcut.
    if (stored != current.shortcuts.end()) edit->setKeySequence(QKeySequence::fromString(stored->second));
    // One combination per command: what follows the first is dropped.
    connect(edit, &QKeySequenceEdit::editingFinished, edit, [edit] {
      if (edit->keySequence().count() > 1) edit->setKeySequence(QKeySequence(edit->keySequence()[0]));
    });
    // The filter goes on the edit and on every child widget it has, because key events go to the
    // child that holds focus rather than to the edit itself.
    edit->installEventFilter(this);
    for (QWidget* inner : edit->findChildren<QWidget*>()) inner->installEventFilter(this);
    // The field and the line inside it, which a screen reader reaches too.
    const QString said = RemoteCommandLabel(c.command) + u"快捷键"_s;
    QList<QWidget*> parts{edit};
    for (QLineEdit* line : edit->findChildren<QLineEdit*>()) parts << line;
    for (QWidget* part : parts) {
      part->setAccessibleName(said);
      part->setAccessibleDescription(u"按下组合键设定；Tab 移到下一项，Esc 关闭对话框"_s);
    }
    for (QToolButton* clear : edit->findChildren<QToolButton*>()) {
      clear->setAccessibleName(u"清除"_s);
      clear->setAccessibleDescription(u"不用这个快捷键"_s);
    }
    // Only commands without an argument get an entry, so KeyEdit() with any other command throws
    // std::out_of_range from map::at.
    keyEdits_[c.command] = edit;
    keysForm->addRow(RemoteCommandLabel(c.command) + u'：', edit);
  }
  // Hidden until ShowShortcutOutcome receives a non-empty text.
  outcome_ = WrappedLabel({}, u"outcome"_s, keysBox);
  outcome_->setVisible(false);
  keysColumn->addLayout(keysForm);
  keysColumn->addWidget(outcome_);

  auto* clickerBox = new QGroupBox(u"翻页笔（演示遥控器）"_s, this);
  auto* clickerColumn = new QVBoxLayout(clickerBox);
  auto* clickerForm = new QFormLayout;
  clickerColumn->addWidget(
      WrappedLabel(u"选定的设备只控制计时器：它的按键不再送到其他程序（例如幻灯片），电脑自己的键盘照常使用。"_s,
                   u"clickerHint"_s, clickerBox));
  clickerOn_ = new QCheckBox(u"用翻页笔控制计时器(&K)"_s, clickerBox);
  clickerOn_->setChecked(current.clickerOn);
  clickerOn_->setAccessibleDescription(u"选定的翻页笔只控制计时器"_s);
  device_ = new QComboBox(clickerBox);
  device_->setObjectName(u"device"_s);
  device_->setAccessibleDescription(u"作为翻页笔的输入设备"_s);
  // Each device once, with the nodes it makes; what tells it apart from one of the same name in the tooltip.
  for (const InputDevice& d : devices.devices) {
    device_->addItem(u"%1（%2）"_s.arg(d.name, d.NodeNames()), d.Id());
    device_->setItemData(device_->count() - 1, d.Id(), Qt::ToolTipRole);
  }
  // A null device means the stored id matches none of the connected devices.
  const InputDevice* stored = input_devices::Choose(current.clickerDevice, devices.devices).device;
  // The stored device stays choosable while unplugged.
  if (!stored && !current.clickerDevice.isEmpty())
    device_->addItem(u"%1（未连接）"_s.arg(input_devices::NameOf(current.clickerDevice)), current.clickerDevice);
  // findData gives -1 when nothing matches, for example when no device is stored, and std::max
  // turns that into the first entry.
  device_->setCurrentIndex(std::max(0, device_->findData(stored ? stored->Id() : current.clickerDevice)));
  clickerColumn->addWidget(clickerOn_);
  clickerForm->addRow(u"设备(&D)："_s, device_);
  // Each field holds readable key names, while the settings hold evdev names: ReadableList
  // converts them on load and EvdevList converts them back in Settings().
  for (RemoteCommand command : ControlSettings::kClickerCommands) {
    auto* keys = new QLineEdit(clickerBox);
    keys->setObjectName(u"clicker-"_s + RemoteCommandName(command));
    // Names a person reads; evdev's, which the settings keep, in the tooltip.
    connect(keys, &QLineEdit::textChanged, keys,
            [keys](const QString& text) { keys->setToolTip(clicker_keys::EvdevList(text).join(u' ')); });
    const auto storedKeys = current.clickerKeys.find(RemoteCommandName(command));
    if (storedKeys != current.clickerKeys.end()) keys->setText(clicker_keys::ReadableList(storedKeys->second));
    keys->setAccessibleName(RemoteCommandLabel(command) + u"：翻页笔按键"_s);
    keys->setAccessibleDescription(u"按键名称，以空格分隔"_s);
    clickerKeys_[command] = keys;
    clickerForm->addRow(RemoteCommandLabel(command) + u'：', keys);
  }
  pressedKey_ =
      WrappedLabel(u"按键名称以空格分隔；接管后在翻页笔上按键，这里显示它的名称。"_s, u"pressedKey"_s, clickerBox);
  // Hidden until ShowClickerStatus receives a text; pressedKey_ is always shown and starts out
  // with the hint.
  clickerStatus_ = WrappedLabel({}, u"clickerStatus"_s, clickerBox);
  clickerStatus_->setVisible(false);
  clickerColumn->addLayout(clickerForm);
  // The listing's problem is shown as it was when the dialog was built and is not updated later.
  if (!devices.problem.isEmpty()) clickerColumn->addWidget(WrappedLabel(devices.problem, u"devices"_s, clickerBox));
  clickerColumn->addWidget(pressedKey_);
  clickerColumn->addWidget(clickerStatus_);

  // Filled by accept() with whatever Fault() finds, and hidden again once that text is empty.
  problem_ = WrappedLabel({}, u"problem"_s, this);
  problem_->setStyleSheet(u"color: #A8161B"_s);
  problem_->setVisible(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription(u"保存快捷键设置并关闭"_s);
  buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(u"放弃更改并关闭（Esc）"_s);
  // Two columns: the dialog fits a laptop's screen, its texts wrapped to a few lines.
  auto* columns = new QHBoxLayout;
  columns->addWidget(keysBox, 1);
  columns->addWidget(clickerBox, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
}

// Builds the settings from the controls alone; nothing else from `current` is carried over, so any
// other member keeps its value from a default-constructed ControlSettings.
ControlSettings ShortcutDialog::Settings() const {
  ControlSettings c;
  for (const auto& [command, edit] : keyEdits_) {
    const QKeySequence keys = edit->keySequence();
    if (keys.isEmpty()) continue;
    // Only the first combination counts, and one that shortcut_keys cannot bind is dropped here
    // without a message; accept() refuses such a key through Fault() before closing.
    if (const auto bindable = shortcut_keys::FromText(QKeySequence(keys[0]).toString(QKeySequence::PortableText)))
      c.shortcuts[RemoteCommandName(command)] = shortcut_keys::ToText(*bindable);
  }
  c.clickerOn = clickerOn_->isChecked();
  c.clickerDevice = device_->currentData().toString();
  // Every clicker command is written, even when its field is empty.
  for (const auto& [command, keys] : clickerKeys_)
    c.clickerKeys[RemoteCommandName(command)] = clicker_keys::EvdevList(keys->text());
  return c;
}

// Returns the first problem found, checking shortcuts, then clicker keys, then the device; an
// empty string means none. Because the maps iterate in RemoteCommand order, that order decides
// which of two clashing commands is named first.
QString ShortcutDialog::Fault() const {
  std::map<QString, RemoteCommand> used;
  for (const auto& [command, edit] : keyEdits_) {
    const QKeySequence keys = edit->keySequence();
    if (keys.isEmpty()) continue;
    // PortableText gives the same text for a combination whatever the locale, so it is the key
    // used to find duplicates; the messages show NativeText instead.
    const QString text = QKeySequence(keys[0]).toString(QKeySequence::PortableText);
    if (!shortcut_keys::FromText(text))
      return u"%1 不能用作全局快捷键（%2）：请用字母、数字、F1–F24、方向键、翻页键等，可加 Ctrl、Alt、Shift、Meta。"_s
          .arg(QKeySequence(keys[0]).toString(QKeySequence::NativeText), RemoteCommandLabel(command));
    // emplace keeps the first command for a text, and fresh is false when another command already
    // holds it: Ctrl+S on two commands reports both of their labels.
    const auto [other, fresh] = used.emplace(text, command);
    if (!fresh)
      return u"%1 同时用于“%2”和“%3”：一个组合键只能用于一个命令。"_s.arg(
          QKeySequence(keys[0]).toString(QKeySequence::NativeText), RemoteCommandLabel(other->second),
          RemoteCommandLabel(command));
  }
  std::map<int, RemoteCommand> keys;
  for (const auto& [command, edit] : clickerKeys_)
    for (const QString& name : edit->text().split(u' ', Qt::SkipEmptyParts)) {
      const int code = clicker_keys::Code(name);
      if (code < 0)
        return u"翻页笔按键“%1”（%2）不是已知的按键名称，例如 下翻页、B、F5。"_s.arg(name, RemoteCommandLabel(command));
      // The same key repeated in one command's field passes; only a key shared by two different
      // commands fails.
      const auto [other, fresh] = keys.emplace(code, command);
      if (!fresh && other->second != command)
        return u"翻页笔按键 %1 同时用于“%2”和“%3”。"_s.arg(name, RemoteCommandLabel(other->second),
                                                           RemoteCommandLabel(command));
    }
  // The device id is empty when the combo box has no entries, that is, when no device is listed
  // and none is stored.
  if (clickerOn_->isChecked() && device_->currentData().toString().isEmpty())
    return u"要用翻页笔控制计时器，请先选择设备。"_s;
  return {};
}

void ShortcutDialog::accept() {
  const QString fault = Fault();
  problem_->setText(fault);
  problem_->setVisible(!fault.isEmpty());
  if (fault.isEmpty()) QDialog::accept();
}

bool ShortcutDialog::eventFilter(QObject* watched, QEvent* event) {
  // ShortcutOverride is swallowed as well, so the edit never sees this Escape; only the KeyPress
  // calls reject(), so one press cancels once. Escape with any modifier goes on to the edit.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      if (event->type() == QEvent::KeyPress) reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShortcutDialog::ShowShortcutOutcome(const QString& text) {
  outcome_->setText(text);
  outcome_->setVisible(!text.isEmpty());
}

void ShortcutDialog::ShowClickerStatus(const QString& text) {
  clickerStatus_->setText(text);
  clickerStatus_->setVisible(!text.isEmpty());
}

void ShortcutDialog::ShowPressedKey(int code) {
  // The label shows the readable name, and the tooltip shows Clicker::KeyName for the same code.
  pressedKey_->setText(u"刚按下的键：%1"_s.arg(clicker_keys::Readable(code)));
  pressedKey_->setToolTip(Clicker::KeyName(code));
}
