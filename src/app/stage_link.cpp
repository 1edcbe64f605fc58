/*
 * Joins the stage view's server to the program. Apply makes, reconfigures or drops the server from
 * the remote settings. The server's hooks call back into Current for the state, Press for commands
 * and the hall link for notices. Current builds one snapshot from the timer widgets, the turn
 * controller, the 赛程, the sides, the pools and the message board. Press turns the server's command
 * index into the program's command name through `kServed` and queues it through `run_`.
 */
#include "app/stage_link.h"

#include <QDateTime>

#include "app/contest_link.h"
#include "app/hall_link.h"
#include "control/commands.h"
#include "control/message_board.h"
#include "timing/bidi_text.h"
#include "timing/clock_source.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// The server's commands, in its order, as the program names them.
constexpr RemoteCommand kServed[] = {RemoteCommand::Start,  RemoteCommand::Pause,   RemoteCommand::Stop,
                                     RemoteCommand::Reset,  RemoteCommand::Next,    RemoteCommand::Previous,
                                     RemoteCommand::Switch, RemoteCommand::Message, RemoteCommand::Blackout,
                                     RemoteCommand::Poi};
// Press indexes `kServed` by the server's enum value, so both lists must be in the same order;
// this check covers only their length.
static_assert(std::size(kServed) == static_cast<size_t>(StageServer::Command::Poi) + 1);

// Seconds before the end at which the turn warns: a segment's first cue
// that warns, before its end, or the single turn's warning; 0 for none.
long long WarningAt(const TurnController& controller, long long standard) {
  // With no cues, the single turn's alarm is used. Otherwise, with a standard of 300 and the first
  // warning cue at 240, the turn warns 60 before the end; a cue at 300 or later gives 0.
  if (controller.Cues().empty()) return controller.AlarmSeconds();
  for (const TurnCue& cue : controller.Cues())
    if (cue.Warns()) return cue.at < standard ? standard - cue.at : 0;
  return 0;
}

PageLanguage PageLanguageOf(InterfaceLanguage language) {
  // Every language but English gives Chinese pages.
  return language == InterfaceLanguage::English ? PageLanguage::English : PageLanguage::Chinese;
}

}  // namespace

StageLink::StageLink(Run run, Available available, TFtimer& timer, TurnController& controller, const ClockSource& clock)
    : run_(std::move(run)),
      available_(std::move(available)),
      timer_(timer),
      controller_(controller),
      clock_(clock),
      epochMs_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void StageLink::SetLanguage(InterfaceLanguage language) {
  language_ = language;
  // Kept in `language_` too, so that a server made later by Apply gets it.
  if (server_) server_->SetLanguage(PageLanguageOf(language));
}

void StageLink::SetOverview(std::function<QByteArray()> overview, Direct direct) {
  overview_ = std::move(overview);
  direct_ = std::move(direct);
  // Kept so that a server made later is built with them in its hooks.
  if (server_) server_->SetOverview(overview_, direct_);
}

bool StageLink::Apply(const settings::RemoteSettings& remote, QString& error) {
  hallName_ = remote.hall;
  // The key is updated from its hex form even when the view is being turned off.
  if (hall_) hall_->SetMacKey(QByteArray::fromHex(remote.tournamentMac));
  if (!remote.enabled) {
    // Dropping the server closes its pages. `port_` and `lan_` are kept, but a new server is not
    // listening, so it is made to listen again.
    server_.reset();
    return true;
  }
  // The hooks capture `this`, and the server lives in `server_`, so it goes with the link. Without
  // a hall link, the notice hook returns false without calling Take.
  if (!server_)
    server_ = std::make_unique<StageServer>(
        StageServer::Hooks{[this] { return Current().ToJson(); },
                           [this](StageServer::Command c, const QString& argument, StageServer::Reply answer) {
                             Press(c, argument, std::move(answer));
                           },
                           [this](const QByteArray& body, QString& error) { return hall_ && hall_->Take(body, error); },
                           overview_, direct_});
  server_->SetLanguage(PageLanguageOf(language_));
  // The token hash is set on every Apply, before the early return below.
  server_->SetTokenHash(remote.tokenHash);
  // Open pages stay connected when only the token changed.
  if (server_->Listening() && port_ == remote.port && lan_ == remote.lan) return true;
  if (!server_->Listen(static_cast<quint16>(remote.port), remote.lan, error)) {
    // After a failed listen the server is dropped, so the next Apply makes a new one.
    server_.reset();
    return false;
  }
  // Recorded only after a successful listen, so a port that failed is tried again.
  port_ = remote.port;
  lan_ = remote.lan;
  return true;
}

StageState StageLink::Current() const {
  const TimeOfDay now = clock_.Now().wall;
  StageState s;
  s.readout = timer_.dxfTimer1->ReadoutText();
  s.overtime = timer_.dxfTimer2->ReadoutText();
  // From the turn, not from the widgets: design mode shows placeholders there.
  s.overtimeVisible = controller_.OvertimeVisible();
  s.prompt = controller_.PromptText();
  s.promptVisible = controller_.PromptVisible();
  // Each part is padded to two digits, for example 9:05:03 gives "09:05:03".
  s.clock = u"%1:%2:%3"_s.arg(now.hour, 2, 10, QChar(u'0'))
                .arg(now.minute, 2, 10, QChar(u'0'))
                .arg(now.second, 2, 10, QChar(u'0'));
  // The date comes from the window's label, in the interface's own date format.
  s.date = timer_.cxlabel1->text();
  s.hall = hallName_;
  s.time = epochMs_();
  if (hall_) hall_->Fill(s);
  s.phase = QString::fromLatin1(TurnController::PhaseName(controller_.CurrentPhase()));
  const TdxfTimer& main = *timer_.dxfTimer1;
  s.elapsed = main.Elapsed();
  s.standard = main.EndTotal();
  // For example, a standard of 300 with 120 elapsed leaves 180.
  s.left = s.standard - s.elapsed;
  s.warningAt = WarningAt(controller_, s.standard);
  s.overtimeSeconds = timer_.dxfTimer2->Elapsed();
  s.paused = controller_.CurrentPhase() == TurnController::Phase::Paused;
  // Countdown is set when the main timer counts backwards.
  s.countdown = main.IncrementStyle() == isBack;
  // The 赛程 fields are filled only while a segment is current.
  if (const contest::Segment* segment = contest_ ? contest_->Current() : nullptr) {
    const contest::Run& run = contest_->RunUnderWay();
    const contest::Format& format = run.InUse();
    // The format's own words in the interface's language, where it gives them.
    const QString code = FormatLanguage(language_);
    const auto said = [&](const QString& text) { return contest::InLanguage(format, text, code); };
    const QString name = said(segment->name);
    s.speaker = said(segment->speaker);
    s.segment =
        s.speaker.isEmpty() ? IsolatedText(name) : u"%1 · %2"_s.arg(IsolatedText(name), IsolatedText(s.speaker));
    if (const contest::Segment* next = contest_->Following()) s.nextSegment = said(next->name);
    s.format = said(format.name);
    // Shown counting from one, while `run.Segment()` counts from zero.
    s.segmentNumber = run.Segment() + 1;
    s.segmentCount = static_cast<int>(format.segments.size());
    // The sum of the standards of the segments still to come: at index 0 of segments of 180, 240
    // and 120, this gives 360.
    for (size_t i = static_cast<size_t>(run.Segment()) + 1; i < format.segments.size(); ++i)
      s.plannedAfter += format.segments[i].standard;
    // A cue before the end gives way to the time-up's red, as in the window.
    const bool pastEnd = s.phase == u"timeup"_s || s.phase == u"overtime"_s || s.phase == u"overtimeEnd"_s;
    // Past the end, a cue shows its colour only if it is at or after the end: with a standard of
    // 300, a cue at 240 gives way after time-up, while a cue at 300 stays.
    if (const TurnCue* cue = controller_.ActiveCue(); cue && (!pastEnd || cue->at >= s.standard))
      s.cueColour = cue->colour;
    if (const TwoSideTurn& sides = contest_->Sides(); sides.Active()) {
      // The sides were loaded in the interface's language.
      for (int side : {0, 1}) s.sides.push_back({sides.Sides()->names[side], sides.Left(side)});
      s.currentSide = sides.Current();
      s.sideRuns = sides.Runs();
    }
    // With no known state, `poiState` keeps its default.
    if (const std::optional<bool> closed = contest_->ProtectedNow()) s.poiState = *closed ? u"protected"_s : u"open"_s;
    // -1 stands for no POI count.
    s.poi = contest_->PoiLeft().value_or(-1);
    for (const ContestLink::PoolLeft& pool : contest_->Pools())
      s.pools.push_back({said(contest::PoolName(format, pool.name)), pool.left, pool.running});
  }
  // A message can always be sent (design mode refuses it, saying why): the
  // list names what a remote's buttons may do now.
  for (RemoteCommand command : kServed)
    if (command != RemoteCommand::Message && available_(command)) s.commands << RemoteCommandName(command);
  // Filled only while the board shows a message.
  if (messages_ && messages_->Current()) {
    s.message = messages_->Current()->text;
    s.messageFor = QString::fromLatin1(AudienceName(messages_->Current()->audience));
    s.messageFlash = messages_->Current()->flash;
  }
  s.blackout = timer_.BlackedOut();
  return s;
}

void StageLink::Press(StageServer::Command command, const QString& argument, StageServer::Reply answer) {
  // The enum value indexes `kServed`, whose order the assertion above ties to the server's.
  run_(RemoteCommandName(kServed[static_cast<int>(command)]), std::move(answer), argument);
}
