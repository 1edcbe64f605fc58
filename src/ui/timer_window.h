#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "clock/dxf_clock.h"
#include "designer/dxf_designer.h"
#include "platform/sdl_sound_channel.h"
#include "timing/dxf_timer.h"
#include "timing/turn_view.h"
#include "ui/panel_buttons.h"

class TFmain;
class TurnController;

// The floating timer window the speaker and the audience look at: always on
// top, partly transparent, with the read-outs of a turn, the prompt line and
// the date. It shows the turn for the controller through TurnView.
class TFtimer : public QWidget, public TurnView {
  Q_OBJECT

 public:
  enum TFormStyle { fsNormal, fsStayOnTop };

  static constexpr int kAlphaBlendValue = 200;

  // A null `clock` means the system's local time. Sounds named by relative
  // paths are looked for in `programDir`.
  explicit TFtimer(const QString& programDir, const ClockSource* clock = nullptr);
  ~TFtimer() override;

  // The control panel whose buttons the copy presses and whose button set
  // the controller drives alongside the copy.
  void AttachControlPanel(TFmain* panel) { Fmain = panel; }
  void AttachController(TurnController* controller) { controller_ = controller; }

  void SetFormStyle(TFormStyle style);
  TFormStyle FormStyle() const { return formStyle_; }

  void dxfTimer1SecondChange(TdxfTimer* sender);
  void dxfTimer2SecondChange(TdxfTimer* sender);

  // TurnView
  void SetButtonEnabled(ButtonSet set, Button button, bool enabled) override;
  void SetPauseCaption(ButtonSet set, const QString& caption) override;
  QString PanelPauseCaption() const override;
  void SetPromptText(const QString& text) override;
  void ShowPrompt() override;
  void HidePrompt() override;
  void ShowOvertime() override;
  void HideOvertime() override;
  void LeaveDesignMode() override;
  void ReportError(const QString& text) override;

  QWidget* dxDockPanel1 = nullptr;
  TdxfClock* dxfClock1 = nullptr;
  TdxfTimer* dxfTimer1 = nullptr;
  QLabel* AALabel1 = nullptr;
  TdxfTimer* dxfTimer2 = nullptr;
  QLabel* cxlabel1 = nullptr;
  PanelButtons* cxGroupBox1 = nullptr;
  SdlSoundChannel MediaPlayer1;
  TdxfDesigner* dxfDesigner1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* ButtonOf(ButtonSet set, Button button) const;
  void ConnectCopyButtons();

  TFmain* Fmain = nullptr;
  TurnController* controller_ = nullptr;
  TFormStyle formStyle_ = fsStayOnTop;
};
