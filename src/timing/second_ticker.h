#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "timing/clock_source.h"

// The periodic firing that drives a component's Tick. Kept behind its own
// interface so its schedule can change without touching the counting rules,
// and so tests can fire it by hand.
class PeriodicTimer {
 public:
  virtual ~PeriodicTimer() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetCallback(std::function<void()> callback) = 0;
};

// One wake-up a second for every component: a single-shot alarm at the
// next wall-clock second boundary, serving every enabled timer it made in
// one event, so their repaints merge into one. Each firing re-arms from the
// milliseconds it finds, so a late firing or a stepped clock is caught up
// at the next one.
class SecondTicker {
 public:
  // The delay reaches past the boundary, so the seconds field has surely
  // changed when a timer on another clock fires: a steady clock never fires
  // early, and a slewed wall clock drifts from it by at most half a
  // millisecond a second. (The program's own alarm runs on the wall clock
  // and wakes at the boundary itself.)
  static constexpr int kMarginMs = 1;

  // `arm(ms)` schedules one call of Fire after ms milliseconds; a negative
  // ms cancels the scheduled call.
  SecondTicker(const ClockSource& clock, std::function<void(int ms)> arm);
  ~SecondTicker();
  SecondTicker(const SecondTicker&) = delete;
  SecondTicker& operator=(const SecondTicker&) = delete;

  // The program's: the system clock and a wall-clock alarm.
  static SecondTicker& Instance();

  // Milliseconds from a time whose milliseconds field reads `msec` to just
  // after the next second boundary: 1 + kMarginMs .. 1000 + kMarginMs.
  static int DelayToNextSecond(int msec);

  // A timer served by this ticker, disabled.
  std::unique_ptr<PeriodicTimer> NewTimer();

  // One firing: the callback of every enabled timer, in the order they
  // were made; then the next firing is armed.
  void Fire();

 private:
  class Timer;
  void EnabledChanged();
  void Forget(Timer* timer);

  const ClockSource& clock_;
  std::function<void(int)> arm_;
  std::vector<Timer*> timers_;
  bool armed_ = false;
  bool firing_ = false;
};

// The timer a component ticks by: the given one, or one of the program's
// second ticker when none is given; disabled, and calling `tick` when it fires.
std::unique_ptr<PeriodicTimer> TickTimer(std::unique_ptr<PeriodicTimer> given, std::function<void()> tick);
