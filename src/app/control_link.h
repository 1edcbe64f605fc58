#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "control/clicker.h"
#include "control/control_settings.h"
#include "control/shortcut_backend.h"

class QDialog;
class QWidget;
class ShortcutDialog;

// Joins global shortcuts and the clicker to the program: their presses run
// the commands the command line has, and "快捷键…" sets them. Nothing is
// grabbed, opened or connected until a shortcut or the clicker is set.
class ControlLink : public QObject {
  Q_OBJECT

 public:
  // Queues a command by its name.
  using Run = std::function<void(const QString& command)>;
  using ShowModal = std::function<void(QDialog&)>;
  // `makeBackend` gives the way shortcuts reach the program (null for none);
  // tests give a stand-in.
  using MakeBackend = std::function<std::unique_ptr<ShortcutBackend>()>;
  ControlLink(QWidget& window, QString settingsPath, Run run, ShowModal showModal, MakeBackend makeBackend,
              QString inputFolder = Clicker::kInputFolder);
  ~ControlLink() override;

  // Binds what the settings file holds (the start-up, with the file read).
  void Start(const IniFile& settings);
  // "快捷键…": OK stores the dialog's settings and applies them.
  void OpenDialog();
  void Apply(const ControlSettings& control);

  // What the last binding left undone, in words; empty when all is set.
  QString Outcome() const { return outcome_; }
  ShortcutBackend* Backend();
  Clicker& ClickerDevice();

 private:
  void OnBound(const QStringList& taken, const QString& error);

  QWidget& window_;
  QString settingsPath_;
  Run run_;
  ShowModal showModal_;
  MakeBackend makeBackend_;
  QString inputFolder_;
  bool backendMade_ = false;
  std::unique_ptr<ShortcutBackend> backend_;
  std::unique_ptr<Clicker> clicker_;
  ControlSettings applied_;
  QString outcome_;
  ShortcutDialog* openDialog_ = nullptr;
};
