#pragma once

#include <QString>

// What the turn controller needs of the windows. There are two sets of the
// turn buttons, the control panel's and its copy in the timer window, and the
// controller always sets the panel's first, then the copy's.
class TurnView {
 public:
  enum class ButtonSet { Panel, Copy };
  enum class Button { Start, Pause, Stop, Reset };

  virtual void SetButtonEnabled(ButtonSet set, Button button, bool enabled) = 0;
  virtual void SetPauseCaption(ButtonSet set, const QString& caption) = 0;
  virtual QString PanelPauseCaption() const = 0;

  virtual void SetPromptText(const QString& text) = 0;
  virtual void ShowPrompt() = 0;
  virtual void HidePrompt() = 0;

  virtual void ShowOvertime() = 0;
  virtual void HideOvertime() = 0;

  // Does nothing unless design mode is on.
  virtual void LeaveDesignMode() = 0;

  // Shows an error to the operator without blocking the caller.
  virtual void ReportError(const QString& text) = 0;

 protected:
  ~TurnView() = default;
};
