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

  // At the next second boundary; `ms`, the ticker's delay to just after it,
  // is for the toolkit timer where there is no kernel alarm. Negative cancels.
  void Arm(int ms);

 private:
  std::function<void()> fire_;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer fallback_;
};
