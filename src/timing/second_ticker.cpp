#include "timing/second_ticker.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "timing/wall_second_alarm.h"

class SecondTicker::Timer final : public PeriodicTimer {
 public:
  explicit Timer(SecondTicker& ticker) : ticker_(ticker) {}
  ~Timer() override { ticker_.Forget(this); }

  void SetEnabled(bool enabled) override {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ticker_.EnabledChanged();
  }
  bool Enabled() const override { return enabled_; }
  void SetCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
  void Fire() const {
    if (enabled_ && callback_) callback_();
  }

 private:
  SecondTicker& ticker_;
  bool enabled_ = false;
  std::function<void()> callback_;
};

SecondTicker::SecondTicker(const ClockSource& clock, std::function<void(int)> arm)
    : clock_(clock), arm_(std::move(arm)) {}

SecondTicker::~SecondTicker() = default;

SecondTicker& SecondTicker::Instance() {
  // The alarm belongs to the application, so it goes before the application
  // does; a ticker made again under a new application gets a new one.
  static QPointer<QObject> owner;
  static WallSecondAlarm* alarm = nullptr;
  static SecondTicker ticker(SystemClockSource::Instance(), [](int ms) {
    if (!owner) {
      owner = new QObject(QCoreApplication::instance());
      alarm = new WallSecondAlarm([] {
        ticker.Fire();
        // The repaints the firing asked for, now rather than on the way back
        // through the event loop: the new second shows a little sooner.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
      });
      QObject::connect(owner, &QObject::destroyed, [] {
        delete alarm;
        alarm = nullptr;
      });
    }
    alarm->Arm(ms);
  });
  return ticker;
}

int SecondTicker::DelayToNextSecond(int msec) { return 1000 - std::clamp(msec, 0, 999) + kMarginMs; }

std::unique_ptr<PeriodicTimer> SecondTicker::NewTimer() {
  auto timer = std::make_unique<Timer>(*this);
  timers_.push_back(timer.get());
  return timer;
}

void SecondTicker::Fire() {
  armed_ = false;
  firing_ = true;
  // By index: a callback may make, enable or drop timers.
  for (size_t i = 0; i < timers_.size(); ++i)
    if (timers_[i]) timers_[i]->Fire();
  firing_ = false;
  std::erase(timers_, nullptr);
  EnabledChanged();
}

void SecondTicker::EnabledChanged() {
  if (firing_) return;  // armed once the firing is over
  const bool wanted = std::any_of(timers_.begin(), timers_.end(), [](const Timer* t) { return t && t->Enabled(); });
  if (wanted && !armed_) {
    armed_ = true;
    arm_(DelayToNextSecond(clock_.Now().wall.msec));
  } else if (!wanted && armed_) {
    armed_ = false;
    arm_(-1);
  }
}

void SecondTicker::Forget(Timer* timer) {
  const auto found = std::find(timers_.begin(), timers_.end(), timer);
  if (found != timers_.end()) *found = nullptr;
  if (!firing_) std::erase(timers_, nullptr);
  EnabledChanged();
}

std::unique_ptr<PeriodicTimer> TickTimer(std::unique_ptr<PeriodicTimer> given, std::function<void()> tick) {
  std::unique_ptr<PeriodicTimer> timer = given ? std::move(given) : SecondTicker::Instance().NewTimer();
  timer->SetEnabled(false);
  timer->SetCallback(std::move(tick));
  return timer;
}
