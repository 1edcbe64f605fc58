#pragma once

#include "timing/turn_view.h"

class TFmain;
class TFtimer;
class QToolButton;

// The turn as the windows show it: both sets of turn buttons (the control
// panel's and its copy in the timer window), the prompt line and the
// overtime read-out. Neither window reaches into the other for it.
class WindowTurnView final : public TurnView {
 public:
  WindowTurnView(TFmain& panel, TFtimer& timer) : panel_(panel), timer_(timer) {}

  void SetButtonEnabled(ButtonSet set, Button button, bool enabled) override;
  void SetPauseCaption(ButtonSet set, const QString& caption) override;
  QString PanelPauseCaption() const override;
  void SetPromptText(const QString& text) override;
  void ShowPrompt() override;
  void HidePrompt() override;
  void ShowOvertime() override;
  void HideOvertime() override;
  void LeaveDesignMode() override;
  // Shown once the current command or tick is done, so a cue is never left
  // half finished behind a modal box.
  void ReportError(const QString& text) override;

 private:
  QToolButton* ButtonOf(ButtonSet set, Button button) const;

  TFmain& panel_;
  TFtimer& timer_;
};
