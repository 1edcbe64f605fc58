#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/contest_link.h"
#include "app/control_link.h"
#include "app/hall_link.h"
#include "app/osc_link.h"
#include "app/speech_link.h"
#include "app/stage_link.h"
#include "app/translations.h"
#include "app/window_turn_view.h"
#include "control/message_board.h"
#include "desktop/frame_placement.h"
#include "settings/ini_file.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"
#include "ui/about_box.h"
#include "ui/control_panel.h"
#include "ui/setup_dialog.h"
#include "ui/timer_window.h"

class AvahiHalls;
class Director;
class OverviewWindow;

// The whole program, made once and kept for its life: the control panel,
// then the timer window (visible at once), the setup dialog and the about
// box; the turn controller and the view of the turn over both windows; the
// stage view's link. It wires the windows to each other, runs the start-up
// sequence and the shutdown save, and opens the stage view's dialog.
class Program {
 public:
  static const QString kLayoutFileName;

  // A null `clock` means the system's local time; `language` is the
  // interface's, which the 赛程 and the stage view's pages follow.
  explicit Program(const QString& programDir, const ClockSource* clock = nullptr,
                   InterfaceLanguage language = InterfaceLanguage::Chinese);
  ~Program();

  TFmain& Fmain() { return *fmain_; }
  TFtimer& Ftimer() { return *ftimer_; }
  TFsetup& Fsetup() { return *fsetup_; }
  TFabout& Fabout();  // made when first asked for

  // The stage view on 127.0.0.1:`port` for this run, whatever the settings say.
  void UseStagePort(quint16 port) { stagePort_ = port; }
  StageLink& Stage() { return *stage_; }
  ContestLink& Contest() { return *contest_; }
  ControlLink& Control() { return *control_; }
  OscLink& Osc() { return *osc_; }
  // The operator's message the stage shows now, if any.
  const MessageBoard& Messages() const { return messages_; }
  // Each second while a message has a time-out: clears it once that has passed.
  void MessageSecond();
  // "消息…": a message for the stage, or the one shown cleared.
  void OpenMessageDialog();
  // "OSC…": the OSC server's settings; OK stores and applies them.
  void OpenOscDialog();
  // 朗读设置: the voice's rate and volume, stored when accepted.
  void OpenSpeechDialog();
  // "远程显示…": the stage view's dialog; OK stores and applies its settings.
  void OpenRemoteView();
  // "赛事总览…": follows the halls of the settings' list and shows them; the
  // stage view serves the same as "/overview" from then on.
  void OpenOverview();
  Director* Directing() const { return director_.get(); }

  // Shows the control panel; its first showing runs the start-up. Then the
  // global shortcuts and the clicker the settings hold are bound.
  void Run();
  // Brings the timer window, and the control panel unless full screen hides
  // it, to the front (another start of the program asked).
  void BringToFront();
  // Whether a command ("start", …) would be carried out now.
  bool Available(RemoteCommand command) const;
  // A command from outside the windows (the command line, the stage view, a
  // shortcut), as its key would do it: carried out from the event loop, never
  // inside the callback that brought it, and `answer` (if any) told whether
  // it was carried out and why not, or what went wrong on the way (shown too,
  // without a modal box). Dropped if the program ends first.
  // A command that takes one has its `argument` (a message's JSON).
  using Answer = std::function<void(bool carriedOut, const QString& text)>;
  void Queue(const QString& name, Answer answer = {}, const QString& argument = {});

  // The start-up sequence: options, and with keep-layout on the window
  // geometry, element fonts and layout, from the files; then the date line.
  void FormShow();
  // The shutdown save, when keep-layout is ticked. False when a file could
  // not be written: the error has been shown and the program goes on.
  bool FormClose();

 private:
  QString SettingsPath() const;
  // Carries out a command: false in `carriedOut` when refused; the text says
  // why, or what went wrong on the way.
  QString Carry(const QString& name, const QString& argument, bool& carriedOut);
  // Carries out a command: empty when done, else why not.
  QString Dispatch(const QString& name, const QString& argument);
  QString ShowMessage(const QString& argument);
  QString Blackout(const QString& argument);
  // The message shown now, on the timer window and to the servers.
  void MessageChanged();
  // The timer window's frame where it was left (with keep-layout on), or at
  // the top-left corner.
  void PlaceTimerWindow(const IniFile& ini);
  // The stage view's settings as this run uses them.
  settings::RemoteSettings ForThisRun(const settings::RemoteSettings& stored) const;
  // The hall announced on the network while its stage view reaches it.
  void Announce(const settings::RemoteSettings& remote);
  // A dialog of the timer window's menu, modal, centred on the control
  // panel and off the timer window the hall sees.
  // Over the control panel and clear of the timer window where the screen
  // has room.
  frame_placement::Placement BesidePanel() const;
  void ShowBesidePanel(QDialog& dialog);

  // The queued commands' context, gone before anything they use.
  std::unique_ptr<QObject> commands_ = std::make_unique<QObject>();
  QString settingsDir_;
  // The settings file as read when the program was made, handed on to the
  // start-up so that a start reads each file once.
  std::unique_ptr<const IniFile> startRead_;
  bool problemsReported_ = false;
  const ClockSource& clock_;
  std::unique_ptr<TFmain> fmain_;
  std::unique_ptr<TFtimer> ftimer_;
  std::unique_ptr<TFsetup> fsetup_;
  std::unique_ptr<TFabout> fabout_;
  std::unique_ptr<WindowTurnView> turnView_;
  std::unique_ptr<TurnController> controller_;
  std::unique_ptr<StageLink> stage_;
  std::unique_ptr<TwoSideTurn> sides_;
  std::unique_ptr<ContestLink> contest_;
  std::unique_ptr<ControlLink> control_;
  std::unique_ptr<HallLink> hall_;
  std::unique_ptr<Director> director_;
  std::unique_ptr<AvahiHalls> avahi_;      // this hall's announcement
  std::unique_ptr<AvahiHalls> discovery_;  // the director's search
  std::unique_ptr<OverviewWindow> overview_;
  std::unique_ptr<OscLink> osc_;
  MessageBoard messages_;
  // Each second while a message has a time-out.
  std::unique_ptr<PeriodicTimer> messageTick_;
  std::unique_ptr<SpeechLink> speech_;
  std::optional<quint16> stagePort_;
  bool stageApplied_ = false;
};
