#include "timing/wall_second_alarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

WallSecondAlarm::WallSecondAlarm(std::function<void()> fire) : fire_(std::move(fire)) {
  fallback_.setSingleShot(true);
  fallback_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&fallback_, &QTimer::timeout, [this] { fire_(); });
  fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    // Expired, or cancelled by a clock set by hand: either way the seconds
    // are read afresh and the alarm armed again.
    uint64_t expirations = 0;
    if (::read(fd_, &expirations, sizeof expirations) < 0 && errno == EAGAIN) return;
    fire_();
  });
}

WallSecondAlarm::~WallSecondAlarm() {
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void WallSecondAlarm::Arm(int ms) {
  if (fd_ < 0) {
    if (ms < 0) return fallback_.stop();
    return fallback_.start(ms);
  }
  itimerspec at{};
  if (ms >= 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    at.it_value.tv_sec = now.tv_sec + 1;  // the next boundary, to the nanosecond
  }
  timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr);
}
