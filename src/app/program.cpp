#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QToolButton>

#include "app/command_line.h"
#include "app/fonts.h"
#include "control/shortcut_backends.h"
#include "desktop/frame_placement.h"
#include "desktop/window_manager.h"
#include "settings/app_paths.h"
#include "settings/ini_file.h"
#include "settings/settings_schema.h"
#include "speech/qt_speaker.h"
#include "ui/error_box.h"
#include "ui/program_icon.h"
#include "ui/remote_dialog.h"

using namespace Qt::StringLiterals;

const QString Program::kLayoutFileName = u"postini.ini"_s;

Program::Program(const QString& programDir, const ClockSource* clock)
    : settingsDir_(app_paths::SettingsFolder(programDir)), clock_(SystemClockSource::Or(clock)) {
  // The timer window first, where it was left: it is what the user waits
  // for. Making it measures no text, so the font database is read after it
  // is on the screen, by the default font and the other windows.
  ftimer_ = std::make_unique<TFtimer>(app_paths::SoundFolders(programDir), clock);
  startRead_ = std::make_unique<const IniFile>(SettingsPath());
  const IniFile& ini = *startRead_;
  PlaceTimerWindow(ini);
  // One kept in full screen is shown by the start-up once it is full screen,
  // so it does not show at its normal size for a moment first.
  if (!ini.ReadBool(settings::kInfo, u"bcbj"_s, false) || settings::ReadForm(ini).ftimer_max != 1) ftimer_->show();
  AddChineseFaceToDefaultFont();
  // A save killed half way leaves its temporary file: the files are whole.
  IniFile::RemoveLeftovers(SettingsPath());
  IniFile::RemoveLeftovers(QDir(settingsDir_).filePath(kLayoutFileName));
  // Every window without an icon of its own shows the program's.
  QApplication::setWindowIcon(program_icon::Icon());
  fmain_ = std::make_unique<TFmain>();
  fsetup_ = std::make_unique<TFsetup>(*ftimer_, ftimer_->MediaPlayer1, SettingsPath());
  turnView_ = std::make_unique<WindowTurnView>(*fmain_, *ftimer_);
  controller_ = std::make_unique<TurnController>(*ftimer_->dxfTimer1, *ftimer_->dxfTimer2, fsetup_->Options(),
                                                 *turnView_, ftimer_->MediaPlayer1);
  speech_ = std::make_unique<SpeechLink>(
      controller_->Sounds(), [this](double rate, double volume) -> std::shared_ptr<Speaker> {
        return std::make_shared<QtSpeaker>(rate, volume, [this](const QString& why) { turnView_->ReportError(why); });
      });
  speech_->Read(ini);
  ftimer_->SpeakItem->setChecked(speech_->On());
  ftimer_->SetOnSpeak([this](bool on) {
    if (!speech_->SetOn(on, SettingsPath())) turnView_->ReportError(u"无法保存“朗读提示”的设置。"_s);
  });
  fmain_->Attach(
      ftimer_.get(), fsetup_.get(), [this]() -> TFabout& { return Fabout(); }, controller_.get());
  ftimer_->AttachController(controller_.get());
  // Each button of the timer window's copy presses the panel's of that name.
  for (int i = 0; i < PanelButtons::kCount; ++i) {
    const auto id = static_cast<PanelButtons::Id>(i);
    QObject::connect(ftimer_->cxGroupBox1->Button(id), &QToolButton::clicked, fmain_.get(),
                     [this, id] { fmain_->Press(id); });
  }
  ftimer_->SetOnDesignSecond([this] { fmain_->BrefreshClick(); });
  fsetup_->SetOnCancel([this] { FormShow(); });
  stage_ = std::make_unique<StageLink>([this](const QString& command, const Answer& answer) { Queue(command, answer); },
                                       [this](RemoteCommand command) { return Available(command); }, *ftimer_,
                                       *controller_, clock_);
  sides_ = std::make_unique<TwoSideTurn>(ftimer_->SideTimers, *controller_);
  contest_ = std::make_unique<ContestLink>(*fmain_, *ftimer_, *fsetup_, *controller_, *sides_, settingsDir_,
                                           [this] { stage_->Push(); });
  ftimer_->SetOnSwitch([this] { contest_->Switch(); });
  stage_->SetContest(contest_.get());
  ftimer_->SetOnContest([this] { contest_->OpenWindow(); });
  controller_->SetOnChange([this] {
    speech_->PrepareFor(controller_->Cues());
    contest_->TurnChanged();
    ftimer_->ShowTurnState();
    stage_->Push();
  });
  ftimer_->SetOnRemoteView([this] { OpenRemoteView(); });
  control_ = std::make_unique<ControlLink>(
      *ftimer_, SettingsPath(), [this](const QString& command) { Queue(command); },
      [this](QDialog& dialog) { ShowBesidePanel(dialog); }, &MakeShortcutBackend);
  ftimer_->SetOnShortcuts([this] { control_->OpenDialog(); });
  fmain_->SetOnClose([this] {
    contest_->RecordRun();  // the last speech too
    return FormClose();
  });
  QObject::connect(fmain_.get(), &TFmain::FormShow, [this] { FormShow(); });
}

Program::~Program() {
  // Commands still queued are dropped: what they would use is going.
  commands_.reset();
  controller_->SetOnChange({});
  stage_->SetContest(nullptr);
}

void Program::Run() {
  fmain_->show();
  control_->Start(startRead_ ? *startRead_ : IniFile(SettingsPath()));
  startRead_.reset();
}

TFabout& Program::Fabout() {
  if (!fabout_) fabout_ = std::make_unique<TFabout>();
  return *fabout_;
}

void Program::BringToFront() {
  ftimer_->show();
  ftimer_->raise();
  if (fmain_->FullScreen()) return window_manager::Activate(*ftimer_);
  if (fmain_->isMinimized()) fmain_->showNormal();
  fmain_->raise();
  window_manager::Activate(*fmain_);
}

QString Program::Dispatch(const QString& name) {
  const std::optional<RemoteCommand> command = RemoteCommandNamed(name);
  if (!command) return u"未知的命令：%1"_s.arg(name);
  // The turn's buttons: only an enabled one is pressed, as with its key.
  auto press = [this, command](PanelButtons::Id id, const QString& refusal) {
    if (!Available(*command)) return refusal;
    fmain_->Press(id);
    return QString();
  };
  switch (*command) {
    case RemoteCommand::Start:
      return press(PanelButtons::Bstart, u"现在不能开始：计时正在进行，或等待复位。"_s);
    case RemoteCommand::Pause:
      return press(PanelButtons::Bpause, u"现在没有可暂停或继续的计时。"_s);
    case RemoteCommand::StartPause:
      return press(Available(RemoteCommand::Start) ? PanelButtons::Bstart : PanelButtons::Bpause,
                   u"现在不能开始，也没有可暂停或继续的计时。"_s);
    case RemoteCommand::Stop:
      return press(PanelButtons::Bstop, u"现在没有可停止的计时。"_s);
    case RemoteCommand::Reset:
      return press(PanelButtons::Breset, u"现在不能复位：计时还在进行。"_s);
    case RemoteCommand::Next:
      return contest_->Next() ? QString() : u"没有下一环节（或没有使用赛程）。"_s;
    case RemoteCommand::Previous:
      return contest_->Previous() ? QString() : u"没有上一环节（或没有使用赛程）。"_s;
    case RemoteCommand::Switch:
      return contest_->Switch() ? QString() : u"现在不能换边：不是自由辩论环节，或另一方已没有时间。"_s;
    case RemoteCommand::FullScreen:
      fmain_->Press(PanelButtons::qp);
      return {};
  }
  return {};
}

bool Program::Available(RemoteCommand command) const {
  const auto enabled = [this](PanelButtons::Id id) { return fmain_->cxGroupBox1->Button(id)->isEnabled(); };
  switch (command) {
    case RemoteCommand::Start:
      return enabled(PanelButtons::Bstart);
    case RemoteCommand::Pause:
      return enabled(PanelButtons::Bpause);
    case RemoteCommand::StartPause:
      return enabled(PanelButtons::Bstart) || enabled(PanelButtons::Bpause);
    case RemoteCommand::Stop:
      return enabled(PanelButtons::Bstop);
    case RemoteCommand::Reset:
      return enabled(PanelButtons::Breset);
    case RemoteCommand::Next:
      return contest_->Following() != nullptr;
    case RemoteCommand::Previous:
      return contest_->HasPrevious();
    case RemoteCommand::Switch:
      return contest_->Sides().CanSwitch();
    case RemoteCommand::FullScreen:
      return true;
  }
  return false;
}

QString Program::Carry(const QString& name, bool& carriedOut) {
  // What goes wrong on the way (a record that cannot be saved) is the
  // caller's answer, and is shown without a loop of its own: the caller may
  // be waiting on a socket, and the server that brought it with it.
  QString refused;
  QStringList problems;
  {
    const error_box::Gathered gathered;
    refused = Dispatch(name);
    problems = gathered.Texts();
  }
  carriedOut = refused.isEmpty();
  // A save tried again on the way fails the same way: said once.
  problems.removeDuplicates();
  if (problems.isEmpty()) return refused;
  const QString problem = problems.join(u'\n');
  error_box::ShowModeless(ftimer_.get(), problem);
  return problem;
}

void Program::Queue(const QString& name, Answer answer) {
  if (!commands_) return;  // the program is ending
  QMetaObject::invokeMethod(
      commands_.get(),
      [this, name, answer = std::move(answer)] {
        bool carriedOut = false;
        const QString text = Carry(name, carriedOut);
        if (answer) answer(carriedOut, text);
      },
      Qt::QueuedConnection);
}

QString Program::SettingsPath() const { return QDir(settingsDir_).filePath(settings::kFileName); }

void Program::OpenRemoteView() {
  RemoteDialog dialog(settings::ReadRemote(IniFile(SettingsPath())), ftimer_.get());
  if (stagePort_) dialog.SetOneRunPort(*stagePort_);
  ShowBesidePanel(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  const settings::RemoteSettings remote = dialog.Settings();
  // Read again: a save replaces the whole file, and it may have changed meanwhile.
  IniFile ini(SettingsPath());
  if (!settings::WriteRemote(ini, remote)) return error_box::Show(ftimer_.get(), ini.Error());
  QString error;
  if (!stage_->Apply(ForThisRun(remote), error)) error_box::Show(ftimer_.get(), error);
}

void Program::ShowBesidePanel(QDialog& dialog) {
  // On top as ShowModal makes it, before it is placed: a change of flags
  // makes its window anew.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  frame_placement::PlaceWhenShown(dialog, [this] {
    const QRect panel = frame_placement::OuterGeometry(*fmain_);
    // In full screen the panel is off the screen: the middle of the timer window's.
    const QScreen* screen = QGuiApplication::screenAt(panel.center());
    const QRect area = (screen ? screen : ftimer_->screen())->availableGeometry();
    return frame_placement::CentredOnClearOf(screen ? panel : area, frame_placement::OuterGeometry(*ftimer_), area);
  });
  fmain_->ShowModal(dialog);
}

settings::RemoteSettings Program::ForThisRun(const settings::RemoteSettings& stored) const {
  // --stage-port serves the view on loopback until the program ends; only
  // the token comes from the settings.
  if (!stagePort_) return stored;
  return {.enabled = true, .port = *stagePort_, .lan = false, .tokenHash = stored.tokenHash};
}
