#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "control/input_devices.h"

// A presentation clicker taken for the timer alone: every node of the chosen
// input device is read through evdev with an exclusive grab, so its keys
// drive the timer and reach no other program, while every other keyboard
// works as before. The grab ends on Release, on destruction (the program's
// exit) and when the device is unplugged; a device plugged back is taken again.
class Clicker : public QObject {
  Q_OBJECT

 public:
  struct Listing {
    std::vector<InputDevice> devices;
    QString problem;  // why none could be opened, when so
  };
  // The devices with keys in `folder`, and why there are none.
  static Listing ListDevices(const QString& folder = kInputFolder);
  // "KEY_PAGEDOWN" ↔ its code; -1 for a name evdev does not know.
  static int KeyCode(const QString& name);
  static QString KeyName(int code);

  static inline const QString kInputFolder = QStringLiteral("/dev/input");
  explicit Clicker(QString folder = kInputFolder);
  ~Clicker() override;

  // Takes the device `id` names (InputDevice::Id(), or a bare name), now or
  // when it appears; `keys` maps key codes to the commands they run.
  void Take(const QString& id, std::map<int, QString> keys);
  void Release();
  // What the dialog shows: taken (and which nodes), waiting for the device, or why not.
  QString Status() const { return status_; }
  bool Holding() const { return !held_.empty(); }

 signals:
  void Pressed(const QString& command);
  // Every key the device sends, for the dialog to show its name.
  void KeyPressed(int code);
  void StatusChanged();

 private:
  struct Held;
  void TryOpen();
  void ReadEvents(Held& node);
  void Close();
  void SetStatus(const QString& status);
  QString TakenStatus() const;

  QString folder_;
  QString id_;
  std::map<int, QString> keys_;
  std::vector<std::unique_ptr<Held>> held_;
  QFileSystemWatcher watcher_;
  // udev sets a new node's group a moment after it appears.
  QTimer retry_;
  int retries_ = 0;
  QString status_;
};
