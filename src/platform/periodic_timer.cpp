/*
 * Wraps a precise toolkit timer behind PeriodicTimer and forwards each timeout to a replaceable
 * callback. TickTimer takes the given timer or builds one, then disables it and installs the tick
 * before handing it back.
 */
#include "platform/periodic_timer.h"

#include <QTimer>

QtPeriodicTimer::QtPeriodicTimer(int intervalMs) : timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(intervalMs);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    if (callback_) callback_();
  });
}

QtPeriodicTimer::~QtPeriodicTimer() = default;

std::unique_ptr<PeriodicTimer> TickTimer(std::unique_ptr<PeriodicTimer> given, int intervalMs,
                                         std::function<void()> tick) {
  std::unique_ptr<PeriodicTimer> timer = given ? std::move(given) : std::make_unique<QtPeriodicTimer>(intervalMs);
  // A given timer may arrive running, so it is stopped; nothing fires until the caller enables it.
  timer->SetEnabled(false);
  timer->SetCallback(std::move(tick));
  return timer;
}

void QtPeriodicTimer::SetEnabled(bool enabled) {
  if (enabled == timer_->isActive()) return;
  if (enabled)
    timer_->start();
  else
    timer_->stop();
}

bool QtPeriodicTimer::Enabled() const { return timer_->isActive(); }

void QtPeriodicTimer::SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
