#include "app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QScreen>
#include <QToolButton>

#include "app/command_line.h"
#include "app/fonts.h"
#include "app/translations.h"
#include "control/shortcut_backends.h"
#include "desktop/frame_placement.h"
#include "desktop/window_manager.h"
#include "halls/avahi_halls.h"
#include "halls/director.h"
#include "settings/app_paths.h"
#include "settings/console_settings.h"
#include "settings/ini_file.h"
#include "settings/settings_schema.h"
#include "speech/qt_speaker.h"
#include "ui/error_box.h"
#include "ui/message_dialog.h"
#include "ui/osc_dialog.h"
#include "ui/overview_window.h"
#include "ui/program_icon.h"
#include "ui/remote_dialog.h"
#include "ui/speech_dialog.h"

using namespace Qt::StringLiterals;

const QString Program::kLayoutFileName = u"postini.ini"_s;

Program::Program(const QString& programDir, const ClockSource* clock, InterfaceLanguage language)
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
  // The cues are said in the interface's language.
  const QLocale spoken = VoiceLocale(language, QLocale::system());
  speech_ = std::make_unique<SpeechLink>(
      controller_->Sounds(), [this, spoken](double rate, double volume) -> std::shared_ptr<Speaker> {
        return std::make_shared<QtSpeaker>(spoken, rate, volume,
                                           [this](const QString& why) { turnView_->ReportError(why); });
      });
  speech_->Read(ini);
  ftimer_->SpeakItem->setChecked(speech_->On());
  ftimer_->SetOnSpeak([this](bool on) {
    if (!speech_->SetOn(on, SettingsPath()))
      turnView_->ReportError(QCoreApplication::translate("Program", "无法保存“朗读提示”的设置。"));
  });
  ftimer_->SetOnSpeechSettings([this] { OpenSpeechDialog(); });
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
  stage_ = std::make_unique<StageLink>([this](const QString& command, const Answer& answer,
                                              const QString& argument) { Queue(command, answer, argument); },
                                       [this](RemoteCommand command) { return Available(command); }, *ftimer_,
                                       *controller_, clock_);
  stage_->SetLanguage(language);
  sides_ = std::make_unique<TwoSideTurn>(ftimer_->SideTimers, *controller_);
  contest_ = std::make_unique<ContestLink>(
      *fmain_, *ftimer_, *fsetup_, *controller_, *sides_, settingsDir_, [this] { stage_->Push(); },
      FormatLanguage(language));
  ftimer_->SetOnSwitch([this] { contest_->Switch(); });
  ftimer_->SetOnPoi([this] { Queue(u"poi"_s); });
  stage_->SetContest(contest_.get());
  ftimer_->SetOnContest([this] { contest_->OpenWindow(); });
  stage_->SetMessages(&messages_);
  osc_ = std::make_unique<OscLink>([this](const QString& command, const Answer& answer,
                                          const QString& argument) { Queue(command, answer, argument); },
                                   [this] { return stage_->Current(); }, clock_);
  messageTick_ = TickTimer(nullptr, [this] { MessageSecond(); });
  ftimer_->SetOnMessage([this] { OpenMessageDialog(); });
  ftimer_->SetOnBlackout([this] { Queue(u"blackout"_s); });
  ftimer_->SetOnOsc([this] { OpenOscDialog(); });
  controller_->SetOnChange([this] {
    speech_->PrepareFor(controller_->Cues());
    contest_->TurnChanged();
    ftimer_->ShowTurnState();
    stage_->Push();
    osc_->Push();
  });
  ftimer_->SetOnRemoteView([this] { OpenRemoteView(); });
  hall_ =
      std::make_unique<HallLink>([] { return QDateTime::currentMSecsSinceEpoch(); },
                                 [this](const QString& prompt) {
                                   ftimer_->SetTournamentNote(prompt);
                                   stage_->Push();
                                 },
                                 // The countdown's end sounds as a turn's time-up does.
                                 [this] { controller_->Sounds().Play(fsetup_->Options().sound2, CueSound::TimeUp); });
  stage_->SetHall(hall_.get());
  ftimer_->SetOnOverview([this] { OpenOverview(); });
  control_ = std::make_unique<ControlLink>(
      *ftimer_, SettingsPath(), [this](const QString& command) { Queue(command); },
      [this](QDialog& dialog) { ShowBesidePanel(dialog); }, &MakeShortcutBackend);
  ftimer_->SetOnShortcuts([this] { control_->OpenDialog(); });
  fmain_->SetOnClose([this] {
    contest_->RecordRun();  // the last speech too
    return FormClose();
  });
  QObject::connect(fmain_.get(), &TFmain::FormShow, [this] { FormShow(); });
  // An error while a turn runs (a full disk) goes beside the panel, not over
  // the read-out in front of the audience.
  error_box::SetPlacement(
      [this](QWidget& box) { frame_placement::PlaceWhenShown(box, [this] { return BesidePanel(); }); });
}

Program::~Program() {
  error_box::SetPlacement({});
  // Commands still queued are dropped: what they would use is going.
  commands_.reset();
  controller_->SetOnChange({});
  stage_->SetContest(nullptr);
  stage_->SetHall(nullptr);
  stage_->SetOverview({}, {});
  osc_.reset();
}

void Program::Run() {
  fmain_->show();
  QString error;
  if (!osc_->Apply(settings::ReadOsc(startRead_ ? *startRead_ : IniFile(SettingsPath())), error))
    error_box::ShowModeless(ftimer_.get(), error);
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

QString Program::Dispatch(const QString& name, const QString& argument) {
  const std::optional<RemoteCommand> command = RemoteCommandNamed(name);
  if (!command) return QCoreApplication::translate("Program", "未知的命令：%1").arg(name);
  if (!argument.isEmpty() && *command != RemoteCommand::Message && *command != RemoteCommand::Blackout)
    return QCoreApplication::translate("Program", "命令 %1 不带参数。").arg(name);
  // The turn's buttons: only an enabled one is pressed, as with its key.
  auto press = [this, command](PanelButtons::Id id, const QString& refusal) {
    if (!Available(*command)) return refusal;
    fmain_->Press(id);
    return QString();
  };
  switch (*command) {
    case RemoteCommand::Start:
      return press(PanelButtons::Bstart,
                   QCoreApplication::translate("Program", "现在不能开始：计时正在进行，或等待复位。"));
    case RemoteCommand::Pause:
      return press(PanelButtons::Bpause, QCoreApplication::translate("Program", "现在没有可暂停或继续的计时。"));
    case RemoteCommand::StartPause:
      return press(Available(RemoteCommand::Start) ? PanelButtons::Bstart : PanelButtons::Bpause,
                   QCoreApplication::translate("Program", "现在不能开始，也没有可暂停或继续的计时。"));
    case RemoteCommand::Stop:
      return press(PanelButtons::Bstop, QCoreApplication::translate("Program", "现在没有可停止的计时。"));
    case RemoteCommand::Reset:
      return press(PanelButtons::Breset, QCoreApplication::translate("Program", "现在不能复位：计时还在进行。"));
    case RemoteCommand::Next:
      return contest_->Next() ? QString() : QCoreApplication::translate("Program", "没有下一环节（或没有使用赛程）。");
    case RemoteCommand::Previous:
      return contest_->Previous() ? QString()
                                  : QCoreApplication::translate("Program", "没有上一环节（或没有使用赛程）。");
    case RemoteCommand::Switch:
      return contest_->Switch()
                 ? QString()
                 : QCoreApplication::translate("Program", "现在不能换边：不是自由辩论环节，或另一方已没有时间。");
    case RemoteCommand::FullScreen:
      fmain_->Press(PanelButtons::qp);
      return {};
    case RemoteCommand::Message:
      return ShowMessage(argument);
    case RemoteCommand::Blackout:
      return Blackout(argument);
    case RemoteCommand::Poi:
      return contest_->Poi();
  }
  return {};
}

QString Program::ShowMessage(const QString& argument) {
  QString error;
  // What a message does not say of its flash and time-out, the operator's
  // stored choice says.
  const settings::MessageSettings choice = settings::ReadMessage(IniFile(SettingsPath()));
  OperatorMessage stored;
  stored.flash = choice.flash;
  stored.timeoutSeconds = choice.timeoutSeconds;
  // No argument clears, as an empty text does.
  const std::optional<OperatorMessage> message =
      OperatorMessage::FromArgument(argument.isEmpty() ? OperatorMessage().ToArgument() : argument, error, stored);
  if (!message) return error;
  if (!message->text.isEmpty() && !Available(RemoteCommand::Message))
    return QCoreApplication::translate("Program", "设计模式中不显示消息：请先退出设计模式。");
  messages_.Show(*message, clock_.Now().steadyMs);
  MessageChanged();
  return {};
}

QString Program::Blackout(const QString& argument) {
  if (!Available(RemoteCommand::Blackout))
    return QCoreApplication::translate("Program", "黑屏只用于演示模式（设计模式中不可用）。");
  bool on = !ftimer_->BlackedOut();
  if (argument == u"1"_s)
    on = true;
  else if (argument == u"0"_s)
    on = false;
  else if (!argument.isEmpty())
    return QCoreApplication::translate("Program", "黑屏的参数须是 1（黑屏）或 0（恢复）。");
  ftimer_->SetBlackout(on, settings::ReadMessage(IniFile(SettingsPath())).blackoutCaption);
  stage_->Push();
  osc_->Push();
  return {};
}

void Program::MessageSecond() {
  if (messages_.Expire(clock_.Now().steadyMs)) MessageChanged();
}

void Program::MessageChanged() {
  const std::optional<OperatorMessage>& shown = messages_.Current();
  const bool everyone = shown && shown->audience == OperatorMessage::Audience::Everyone;
  ftimer_->ShowMessage(everyone ? shown->text : QString(), everyone && shown->flash);
  messageTick_->SetEnabled(messages_.Expiring());
  stage_->Push();
  osc_->Push();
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
    case RemoteCommand::Message:
      return !ftimer_->DesignMode();
    case RemoteCommand::Blackout:
      return ftimer_->Presenting() && !ftimer_->DesignMode();
    case RemoteCommand::Poi:
      return contest_->CanPoi();
  }
  return false;
}

QString Program::Carry(const QString& name, const QString& argument, bool& carriedOut) {
  // What goes wrong on the way (a record that cannot be saved) is the
  // caller's answer, and is shown without a loop of its own: the caller may
  // be waiting on a socket, and the server that brought it with it.
  QString refused;
  QStringList problems;
  {
    const error_box::Gathered gathered;
    refused = Dispatch(name, argument);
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

void Program::Queue(const QString& name, Answer answer, const QString& argument) {
  if (!commands_) return;  // the program is ending
  QMetaObject::invokeMethod(
      commands_.get(),
      [this, name, argument, answer = std::move(answer)] {
        bool carriedOut = false;
        const QString text = Carry(name, argument, carriedOut);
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
  Announce(ForThisRun(remote));
  if (director_) director_->SetMacKey(QByteArray::fromHex(remote.tournamentMac));
}

void Program::Announce(const settings::RemoteSettings& remote) {
  const StageServer* server = stage_->Server();
  // Only a hall the network can reach is announced on it.
  if (!remote.lan || !server || !server->Listening()) {
    if (avahi_) avahi_->Withdraw();
    return;
  }
  if (!avahi_) avahi_ = std::make_unique<AvahiHalls>();
  avahi_->Publish(remote.hall, server->Port(), QCoreApplication::applicationVersion());
}

void Program::OpenOverview() {
  if (!director_) {
    const settings::RemoteSettings remote = settings::ReadRemote(IniFile(SettingsPath()));
    auto now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    director_ = std::make_unique<Director>(now);
    director_->SetMacKey(QByteArray::fromHex(remote.tournamentMac));
    overview_ = std::make_unique<OverviewWindow>(*director_, now, [this](const QString& list) {
      IniFile ini(SettingsPath());
      settings::RemoteSettings stored = settings::ReadRemote(ini);
      if (stored.halls == list) return;
      stored.halls = list;
      if (!settings::WriteRemote(ini, stored)) error_box::ShowModeless(overview_.get(), ini.Error());
    });
    overview_->SetList(remote.halls);
    // Halls announced on the network join those typed by hand.
    discovery_ = std::make_unique<AvahiHalls>();
    QObject::connect(discovery_.get(), &AvahiHalls::Found, director_.get(),
                     [this](const tournament::HallAddress& address) { director_->FollowFound(address); });
    QObject::connect(discovery_.get(), &AvahiHalls::Lost, director_.get(),
                     [this](const tournament::HallAddress& address) { director_->LoseFound(address); });
    QObject::connect(discovery_.get(), &AvahiHalls::Unavailable, overview_.get(),
                     [this](const QString& reason) { overview_->SetDiscovery(reason); });
    overview_->SetDiscovery(QCoreApplication::translate(
        "Program", "正在通过 DNS-SD 查找局域网中的赛场；网络阻挡组播时，请在下方手动输入地址。"));
    discovery_->Browse();
    stage_->SetOverview([this, now] { return director_->Model().ToJson(now()); },
                        [this](const QByteArray& what, const QByteArray& body, QString& error) {
                          return director_->Order(what, body, error);
                        });
  }
  overview_->show();
  overview_->raise();
  overview_->activateWindow();
}

frame_placement::Placement Program::BesidePanel() const {
  const QRect panel = frame_placement::OuterGeometry(*fmain_);
  // In full screen the panel is off the screen: the middle of the timer window's.
  const QScreen* screen = QGuiApplication::screenAt(panel.center());
  const QRect area = (screen ? screen : ftimer_->screen())->availableGeometry();
  return frame_placement::CentredOnClearOf(screen ? panel : area, frame_placement::OuterGeometry(*ftimer_), area);
}

void Program::ShowBesidePanel(QDialog& dialog) {
  // On top as ShowModal makes it, before it is placed: a change of flags
  // makes its window anew.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  frame_placement::PlaceWhenShown(dialog, [this] { return BesidePanel(); });
  fmain_->ShowModal(dialog);
}

settings::RemoteSettings Program::ForThisRun(const settings::RemoteSettings& stored) const {
  // --stage-port serves the view on loopback until the program ends; the
  // token, the hall's name and key come from the settings.
  if (!stagePort_) return stored;
  settings::RemoteSettings run = stored;
  run.enabled = true;
  run.port = *stagePort_;
  run.lan = false;
  return run;
}

void Program::OpenMessageDialog() {
  const settings::MessageSettings stored = settings::ReadMessage(IniFile(SettingsPath()));
  MessageDialog dialog(stored, messages_.Current(), ftimer_.get());
  ShowBesidePanel(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  if (dialog.Settings() != stored) {
    IniFile ini(SettingsPath());
    if (!settings::WriteMessage(ini, dialog.Settings())) error_box::Show(ftimer_.get(), ini.Error());
  }
  // The menu's message goes the way every other does.
  Queue(u"message"_s, {}, dialog.Message().ToArgument());
}

void Program::OpenSpeechDialog() {
  SpeechDialog dialog(
      speech_->Rate(), speech_->Volume(),
      [this](int rate, int volume, const QString& text) { speech_->Listen(rate, volume, text); }, ftimer_.get());
  ShowBesidePanel(dialog);
  if (dialog.result() == QDialog::Accepted && !speech_->SetVoice(dialog.Rate(), dialog.Volume(), SettingsPath()))
    turnView_->ReportError(u"无法保存“朗读设置”。"_s);
}

void Program::OpenOscDialog() {
  OscDialog dialog(settings::ReadOsc(IniFile(SettingsPath())), ftimer_.get());
  ShowBesidePanel(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  const settings::OscSettings osc = dialog.Settings();
  IniFile ini(SettingsPath());
  if (!settings::WriteOsc(ini, osc)) return error_box::Show(ftimer_.get(), ini.Error());
  QString error;
  if (!osc_->Apply(osc, error)) error_box::Show(ftimer_.get(), error);
}
