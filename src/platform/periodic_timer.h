#pragma once

#include <functional>
#include <memory>

class QTimer;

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

// The timer a component ticks by: the given one, or a toolkit timer of the
// interval when none is given; disabled, and calling `tick` when it fires.
std::unique_ptr<PeriodicTimer> TickTimer(std::unique_ptr<PeriodicTimer> given, int intervalMs,
                                         std::function<void()> tick);

// A toolkit timer with a fixed interval.
class QtPeriodicTimer final : public PeriodicTimer {
 public:
  explicit QtPeriodicTimer(int intervalMs);
  ~QtPeriodicTimer() override;
  void SetEnabled(bool enabled) override;
  bool Enabled() const override;
  void SetCallback(std::function<void()> callback) override;

 private:
  std::unique_ptr<QTimer> timer_;
  std::function<void()> callback_;
};
