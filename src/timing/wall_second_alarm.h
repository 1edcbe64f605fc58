#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

// Wakes the event loop at a wall-clock second boundary itself. A realtime
// timer of the kernel is never early however the clock is slewed, so no
// margin is needed and the new second shows within a few microseconds; a
// clock set by hand cancels it, which wakes us at once to arm it again.
// Where none can be made, a toolkit timer just after the boundary.
class WallSecondAlarm {
 public:
  explicit WallSecondAlarm(std::function<void()> fire);
  ~WallSecondAlarm();
  WallSecondAlarm(const WallSecondAlarm&) = delete;
  WallSecondAlarm& operator=(const WallSecondAlarm&) = delete;

  // At the second boundary a delay of `ms` from now reaches, `ms` being what
  // the ticker computed for it with its margin; negative cancels.
  void Arm(int ms, int marginMs);

 private:
  std::function<void()> fire_;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer fallback_;
};
