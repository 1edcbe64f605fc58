#pragma once

#include <QDialog>
#include <map>

#include "control/clicker.h"
#include "control/control_settings.h"

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;

// "快捷键": a global key combination for each command (none by default) and
// a clicker taken for the timer alone with its keys. It says which way the
// shortcuts reach the program here, or, where none can, the command lines to
// bind in the desktop's own settings.
class ShortcutDialog : public QDialog {
  Q_OBJECT

 public:
  // `path`: the backend's name, empty when there is none; `devices`: the
  // input devices that can be read.
  ShortcutDialog(const ControlSettings& current, const QString& path, const Clicker::Listing& devices, QWidget* parent);

  // The settings as the dialog holds them.
  ControlSettings Settings() const;
  // Refuses to close with two commands on one combination or an unknown key name.
  void accept() override;

  // The state of the backend and of the clicker, kept current while open.
  void ShowShortcutOutcome(const QString& text);
  void ShowClickerStatus(const QString& text);
  void ShowPressedKey(int code);

  QKeySequenceEdit* KeyEdit(RemoteCommand command) const { return keyEdits_.at(command); }
  QLineEdit* ClickerKeys(RemoteCommand command) const { return clickerKeys_.at(command); }
  QCheckBox* ClickerOn() const { return clickerOn_; }
  QComboBox* Device() const { return device_; }
  QLabel* Problem() const { return problem_; }

 protected:
  // Escape in a key field cancels the dialog, as in any other field, rather
  // than becoming the field's combination.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString Fault() const;

  std::map<RemoteCommand, QKeySequenceEdit*> keyEdits_;
  std::map<RemoteCommand, QLineEdit*> clickerKeys_;
  QCheckBox* clickerOn_;
  QComboBox* device_;
  QLabel* outcome_;
  QLabel* clickerStatus_;
  QLabel* pressedKey_;
  QLabel* problem_;
};
