#pragma once

#include <QString>
#include <memory>

#include "timing/timing_options.h"
#include "timing/turn_controller.h"
#include "ui/about_box.h"
#include "ui/control_panel.h"
#include "ui/timer_window.h"

// The program's windows and the turn controller, made once and kept for the
// life of the program: the control panel, then the timer window (visible at
// once), then the about box.
class Program {
 public:
  // A null `clock` means the system's local time.
  explicit Program(const QString& programDir, const ClockSource* clock = nullptr);

  TFmain& Fmain() { return *fmain_; }
  TFtimer& Ftimer() { return *ftimer_; }
  TFabout& Fabout() { return *fabout_; }
  const TimingOptions& Options() const { return options_; }

  // Shows the control panel; its first showing runs the start-up.
  void Run();
  TurnController& Controller() { return *controller_; }

 private:
  void FormShow();

  QString programDir_;
  TimingOptions options_;
  std::unique_ptr<TFmain> fmain_;
  std::unique_ptr<TFtimer> ftimer_;
  std::unique_ptr<TFabout> fabout_;
  std::unique_ptr<TurnController> controller_;
};
