#pragma once

#include <QWidget>
#include <functional>

#include "ui/panel_buttons.h"

class QDialog;
class TFtimer;
class TFabout;
class TFsetup;
class TurnController;

// The control panel: the main window, one row of large buttons that run a
// turn and reach the other windows. Closing it ends the program.
class TFmain : public QWidget {
  Q_OBJECT

 public:
  TFmain();

  // The about box is asked for when it is first opened: it is not needed for the first window.
  void Attach(TFtimer* timerWindow, TFsetup* setup, std::function<TFabout&()> about, TurnController* controller);
  // The shutdown save, run when the panel is about to close; returning false
  // keeps the program running.
  void SetOnClose(std::function<bool()> formClose) { formClose_ = std::move(formClose); }

  // Runs the click operation of the button `id`, as a click on it does; the
  // timer window's copy of the buttons presses through here.
  void Press(PanelButtons::Id id);

  void BstartClick();
  void BpauseClick();
  void BstopClick();
  void BresetClick();
  void BrefreshClick();
  void BsetupClick();
  void BaboutClick();
  void BexitClick();
  // Full screen: the timer window maximised with its own copy of the buttons,
  // the control panel moved off the screen; and back.
  void qpClick();
  // Full-screen mode is on: the full-screen button reads "恢复(&H)".
  bool FullScreen() const;
  // Where full screen puts the panel: just beyond the screen's bottom-right corner.
  static QPoint OffScreen();
  static QPoint OffScreen(const QRect& screen);

  static QString FullScreenCaption();
  static QString RestoreCaption();

  PanelButtons* cxGroupBox1 = nullptr;

  // Shows `dialog` modally with the timer window no longer on top meanwhile.
  void ShowModal(QDialog& dialog);

 signals:
  // The first showing, before the window is visible: the start-up sequence.
  void FormShow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TFtimer* Ftimer = nullptr;
  TFsetup* Fsetup = nullptr;
  std::function<TFabout&()> Fabout;
  std::function<bool()> formClose_;
  TurnController* controller_ = nullptr;
  bool shown_ = false;
};
