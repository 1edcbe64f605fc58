/*
 * Connects global shortcuts and a clicker to the program's command runner, making the backend and
 * the clicker only when first needed. Apply rebinds shortcuts only when they differ from the last
 * settings applied, skipping entries whose text gives no keys or whose name is no remote command;
 * it then takes or releases the clicker. The backend's Bound answer becomes outcome_, which goes
 * to the open dialog or to a deferred error box. OpenDialog runs the dialog modally and, on OK,
 * writes and applies its settings.
 */
#include "app/control_link.h"

#include <QCoreApplication>
#include <QTimer>

#include "control/shortcut_keys.h"
#include "settings/ini_file.h"
#include "ui/error_box.h"
#include "ui/shortcut_dialog.h"

using namespace Qt::StringLiterals;

ControlLink::ControlLink(QWidget& window, QString settingsPath, Run run, ShowModal showModal, MakeBackend makeBackend,
                         QString inputFolder)
    : window_(window),
      settingsPath_(std::move(settingsPath)),
      run_(std::move(run)),
      showModal_(std::move(showModal)),
      makeBackend_(std::move(makeBackend)),
      inputFolder_(std::move(inputFolder)) {}

ControlLink::~ControlLink() = default;

ShortcutBackend* ControlLink::Backend() {
  // The flag is kept apart from backend_ so a factory that returns null is called once, not on
  // every call.
  if (!backendMade_) {
    backendMade_ = true;
    backend_ = makeBackend_();
    if (backend_) {
      connect(backend_.get(), &ShortcutBackend::Pressed, this, [this](const QString& id) { run_(id); });
      connect(backend_.get(), &ShortcutBackend::Bound, this, &ControlLink::OnBound);
    }
  }
  return backend_.get();
}

Clicker& ControlLink::ClickerDevice() {
  // Once made, the clicker is kept: it is turned off by Release, not destroyed.
  if (!clicker_) {
    clicker_ = std::make_unique<Clicker>(inputFolder_);
    connect(clicker_.get(), &Clicker::Pressed, this, [this](const QString& command) { run_(command); });
  }
  return *clicker_;
}

void ControlLink::Start(const IniFile& settings) { Apply(ReadControl(settings)); }

void ControlLink::Apply(const ControlSettings& control) {
  // Compared before applied_ is overwritten, so a change to the clicker alone leaves the bindings
  // as they are.
  const bool shortcutsChanged = control.shortcuts != applied_.shortcuts;
  applied_ = control;
  if (shortcutsChanged) {
    std::vector<ShortcutBinding> bindings;
    for (const auto& [name, text] : control.shortcuts)
      if (const auto keys = shortcut_keys::FromText(text); keys && RemoteCommandNamed(name))
        bindings.push_back({name, RemoteCommandLabel(*RemoteCommandNamed(name)), *keys});
    // Without a backend the bindings are dropped, but applied_ still holds them.
    if (Backend()) backend_->Bind(bindings);
  }
  if (control.clickerOn && !control.clickerDevice.isEmpty()) {
    std::map<int, QString> keys;
    for (const auto& [command, names] : control.clickerKeys)
      for (const QString& name : names)
        if (const int code = Clicker::KeyCode(name); code >= 0) keys[code] = command;
    ClickerDevice().Take(control.clickerDevice, keys);
  } else if (clicker_) {
    clicker_->Release();
  }
}

void ControlLink::OnBound(const QStringList& taken, const QString& error) {
  QStringList parts;
  if (!error.isEmpty()) parts << error;
  if (!taken.isEmpty()) {
    QStringList named;
    for (const QString& id : taken) {
      const auto found = applied_.shortcuts.find(id);
      // An id missing from the applied settings is shown with empty key text.
      const QString keys = found == applied_.shortcuts.end() ? QString() : found->second;
      named << QCoreApplication::translate("ControlLink", "%1（%2）")
                   .arg(QKeySequence::fromString(keys).toString(QKeySequence::NativeText),
                        RemoteCommandNamed(id) ? RemoteCommandLabel(*RemoteCommandNamed(id)) : id);
    }
    parts << QCoreApplication::translate("ControlLink",
                                         "这些快捷键已被其他程序占用，没有设置：%1。请在“快捷键…”中换一个组合键。")
                 .arg(named.join(QCoreApplication::translate("ControlLink", "、")));
  }
  outcome_ = parts.join(u'\n');
  // While the dialog is open the outcome goes only to it, even when empty.
  if (openDialog_) return openDialog_->ShowShortcutOutcome(outcome_);
  // Said after the event that brought the answer: a box has a loop of its own.
  if (!outcome_.isEmpty()) QTimer::singleShot(0, this, [this, text = outcome_] { error_box::Show(&window_, text); });
}

void ControlLink::OpenDialog() {
  const ControlSettings current = ReadControl(IniFile(settingsPath_));
  ShortcutBackend* backend = Backend();
  ShortcutDialog dialog(current, backend ? backend->Name() : QString(), Clicker::ListDevices(inputFolder_), &window_);
  dialog.ShowShortcutOutcome(outcome_);
  Clicker& clicker = ClickerDevice();
  dialog.ShowClickerStatus(clicker.Status());
  // Both connections are cut once the modal run ends, because the clicker outlives this dialog on
  // the stack.
  const QMetaObject::Connection status =
      connect(&clicker, &Clicker::StatusChanged, &dialog, [&] { dialog.ShowClickerStatus(clicker.Status()); });
  const QMetaObject::Connection keys =
      connect(&clicker, &Clicker::KeyPressed, &dialog, &ShortcutDialog::ShowPressedKey);
  openDialog_ = &dialog;
  showModal_(dialog);
  openDialog_ = nullptr;
  disconnect(status);
  disconnect(keys);
  // On Cancel neither the file nor the bindings change.
  if (dialog.result() != QDialog::Accepted) return;
  const ControlSettings chosen = dialog.Settings();
  // Read again: a save replaces the whole file, and it may have changed meanwhile.
  IniFile ini(settingsPath_);
  if (!WriteControl(ini, chosen)) error_box::Show(&window_, ini.Error());
  // Applied even when the write failed, so the bindings follow the dialog's choice for this
  // session.
  Apply(chosen);
}
