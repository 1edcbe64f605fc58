#include "timing/turn_controller.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

// The panel's own captions, translated with its buttons.
QString TurnController::PauseCaption() { return QCoreApplication::translate("PanelButtons", "暂停(&P)"); }
QString TurnController::ContinueCaption() { return QCoreApplication::translate("PanelButtons", "继续(&C)"); }

const char* TurnController::PhaseName(Phase phase) {
  static constexpr const char* kNames[] = {"idle", "running", "paused", "warning", "timeup", "overtime", "overtimeEnd"};
  static_assert(std::size(kNames) == static_cast<size_t>(Phase::OvertimeEnd) + 1);
  return kNames[static_cast<int>(phase)];
}

TurnController::TurnController(TdxfTimer& dxfTimer1, TdxfTimer& dxfTimer2, const TimingOptions& options, TurnView& view,
                               SoundChannel& sound)
    : dxfTimer1(dxfTimer1), dxfTimer2(dxfTimer2), options(options), view(view), sound(sound), sounds_(sound, view) {}

void TurnController::SetButtons(const ButtonStates& states) {
  for (ButtonSet set : {ButtonSet::Panel, ButtonSet::Copy}) {
    if (states.start) view.SetButtonEnabled(set, Button::Start, *states.start);
    if (states.pause) view.SetButtonEnabled(set, Button::Pause, *states.pause);
    if (states.stop) view.SetButtonEnabled(set, Button::Stop, *states.stop);
    if (states.reset) view.SetButtonEnabled(set, Button::Reset, *states.reset);
  }
}

void TurnController::SetPauseCaptions(const QString& caption) {
  view.SetPauseCaption(ButtonSet::Panel, caption);
  view.SetPauseCaption(ButtonSet::Copy, caption);
}

void TurnController::SetCues(std::vector<TurnCue> cues) {
  std::stable_sort(cues.begin(), cues.end(), [](const TurnCue& a, const TurnCue& b) { return a.at < b.at; });
  cues_ = std::move(cues);
  reached_ = 0;
}

TurnController::Snapshot TurnController::Save() const {
  return {phase_,  dxfTimer1.Elapsed(), dxfTimer2.Elapsed(), reached_,
          warned_, promptText_,         promptVisible_,      overtimeVisible_};
}

void TurnController::Restore(const Snapshot& snapshot) {
  view.LeaveDesignMode();
  dxfTimer1.SetElapsed(snapshot.elapsed);
  dxfTimer2.SetElapsed(snapshot.overtime);
  reached_ = snapshot.reached;
  warned_ = snapshot.warned;
  if (snapshot.promptVisible)
    ShowPrompt(snapshot.promptText);
  else
    HidePrompt();
  SetOvertimeVisible(snapshot.overtimeVisible);
  Phase phase = snapshot.phase;
  if (phase == Phase::Running || phase == Phase::Warning || phase == Phase::Paused) {
    phase = Phase::Paused;
    SetPauseCaptions(ContinueCaption());
    SetButtons({.start = false, .pause = true, .stop = true, .reset = false});
  } else if (phase != Phase::Idle || snapshot.elapsed > 0) {
    SetButtons({.start = false, .pause = false, .stop = false, .reset = true});
    if (phase == Phase::Overtime) dxfTimer2.Start();
  }
  Changed(phase);
  PlanDevice();
}

void TurnController::StartTurn() {
  view.LeaveDesignMode();
  if (dxfTimer1.Elapsed() == 0) reached_ = 0;
  sound.Close();
  // With a cue near, the device is opened now and kept for it.
  if (const auto next = SecondsToNextCue(Phase::Running); next && *next <= CueSounds::kKeepDeviceSeconds) sound.Hold();
  QString error;
  if (!sound.Open(options.sound1, error)) {
    view.ReportError(CueSoundError(error, CueSound::Warning));
    PlanDevice();
    return;
  }
  dxfTimer1.Start();
  SetButtons({.start = false, .pause = true, .stop = true});
  warned_ = false;
  Changed(Phase::Running);
  PlanDevice();
}

std::optional<long long> TurnController::SecondsToNextCue(Phase phase) const {
  if (!cues_.empty() && (phase == Phase::Running || phase == Phase::Warning || phase == Phase::Overtime)) {
    const long long E = dxfTimer1.EndTotal();
    const bool overtime = phase == Phase::Overtime;
    const long long t = overtime ? E + dxfTimer2.ElapsedAsTime().Total() : dxfTimer1.ElapsedAsTime().Total();
    std::optional<long long> next;
    auto sooner = [&next](long long s) { next = std::max(1LL, next ? std::min(*next, s) : s); };
    if (Repeating(t + 1)) sooner(1);
    if (reached_ < cues_.size() && (overtime || cues_[reached_].at < E || E <= 0)) sooner(cues_[reached_].at - t);
    if (!overtime && E > 0) sooner(E - t);
    if (overtime && options.csxz && options.OvertimeLimitTotal() > 0)
      sooner(options.OvertimeLimitTotal() - dxfTimer2.ElapsedAsTime().Total());
    return next;
  }
  if (phase == Phase::Running || phase == Phase::Warning) {
    const long long E = dxfTimer1.EndTotal();
    if (E <= 0) return std::nullopt;
    const long long r = E - dxfTimer1.ElapsedAsTime().Total();
    const long long A = options.AlarmTotal();
    // The first second with less than the alarm time left: every second from
    // then on in continuous mode; once, and only while still ahead, otherwise.
    const long long warning = r - A + 1;
    const bool warningAhead = options.jsyfs == TimingOptions::Continuous || (A >= 1 && warning >= 1);
    return std::max(1LL, warningAhead ? std::min(r, warning) : r);
  }
  if (phase == Phase::Overtime && options.csxz) {
    const long long L = options.OvertimeLimitTotal();
    if (L > 0) return std::max(1LL, L - dxfTimer2.ElapsedAsTime().Total());
  }
  return std::nullopt;
}

void TurnController::PlanDevice() { sounds_.Plan(CueSounds::Part::Turn, SecondsToNextCue(phase_)); }

bool TurnController::Repeating(long long seconds) const {
  const TurnCue* cue = ActiveCue();
  const long long E = dxfTimer1.EndTotal();
  if (!cue || cue->sound.isEmpty()) return false;
  // A bell rung n times: once a second for its first n seconds.
  if (!cue->everySecond) return seconds > cue->at && seconds < cue->at + cue->bells;
  return E <= 0 || (cue->at < E) == (seconds < E);
}

void TurnController::Changed(Phase phase) {
  phase_ = phase;
  if (onChange_) onChange_();
}

void TurnController::PauseOrContinue() {
  if (view.PanelPauseCaption() == PauseCaption()) {
    SetPauseCaptions(ContinueCaption());
    dxfTimer1.Stop();
    Changed(Phase::Paused);
  } else {
    SetPauseCaptions(PauseCaption());
    dxfTimer1.Start();
    Changed(warned_ ? Phase::Warning : Phase::Running);
  }
  PlanDevice();
}

void TurnController::StopMainTimer() {
  dxfTimer1.Stop();
  SetButtons({.pause = false, .stop = false, .reset = true});
}

void TurnController::StopTurn() {
  StopMainTimer();
  Changed(Phase::Idle);
  PlanDevice();
}

void TurnController::ShowPrompt(const QString& text) {
  view.SetPromptText(text);
  view.ShowPrompt();
  promptText_ = text;
  promptVisible_ = true;
}

void TurnController::HidePrompt() {
  view.HidePrompt();
  promptVisible_ = false;
}

void TurnController::SetOvertimeVisible(bool visible) {
  if (visible)
    view.ShowOvertime();
  else
    view.HideOvertime();
  overtimeVisible_ = visible;
}

void TurnController::ResetTurn() {
  if (onResetting_) onResetting_();
  dxfTimer1.Stop();
  dxfTimer2.Stop();
  dxfTimer1.Reset();
  dxfTimer2.Reset();
  SetOvertimeVisible(false);
  for (ButtonSet set : {ButtonSet::Panel, ButtonSet::Copy}) {
    view.SetButtonEnabled(set, Button::Reset, false);
    view.SetButtonEnabled(set, Button::Start, true);
    view.SetPauseCaption(set, PauseCaption());
    // A 赛程's next segment resets a turn that may still run: nothing is left to pause or stop.
    view.SetButtonEnabled(set, Button::Pause, false);
    view.SetButtonEnabled(set, Button::Stop, false);
  }
  HidePrompt();
  reached_ = 0;
  Changed(Phase::Idle);
  PlanDevice();
}

void TurnController::MainSecondChange() {
  MainCues();
  PlanDevice();
}

void TurnController::MainCues() {
  const long long E = dxfTimer1.EndTotal();
  if (!cues_.empty()) {
    SegmentCues(dxfTimer1.ElapsedAsTime().Total(), true);
    if (E > 0 && E - dxfTimer1.ElapsedAsTime().Total() <= 0) TimeUpCue();
    return;
  }
  // No standard time: a plain stopwatch, with no cue at all.
  if (E <= 0) return;
  const long long n = dxfTimer1.ElapsedAsTime().Total();
  const long long r = E - n;
  const long long A = options.AlarmTotal();
  if (options.jsyfs == TimingOptions::Continuous) {
    // The time-up cue comes at the first counted second with nothing left,
    // also when a late firing or a lowered end time skipped r = 0, and also
    // with a zero alarm time.
    if (r <= 0)
      TimeUpCue();
    else if (r < A)
      WarningCue();
  } else {
    if (r >= 0 && r == A - 1) WarningCue();
    if (r <= 0) TimeUpCue();
  }
}

void TurnController::SegmentCues(long long seconds, bool beforeEnd) {
  const long long E = dxfTimer1.EndTotal();
  const size_t before = reached_;
  while (reached_ < cues_.size() && cues_[reached_].at <= seconds && (!beforeEnd || E <= 0 || cues_[reached_].at < E))
    ++reached_;
  const TurnCue* cue = ActiveCue();
  if (!cue) return;
  const bool fresh = reached_ != before;
  // Several passed at once (a late firing): the last one stands.
  if (fresh && !cue->text.isEmpty()) ShowPrompt(cue->text);
  if (!cue->sound.isEmpty() && (fresh || Repeating(seconds))) sounds_.Play(cue->sound, CueSound::Warning);
  if (!fresh) return;
  if (cue->Warns()) {
    warned_ = true;
    Changed(phase_ == Phase::Running ? Phase::Warning : phase_);
  }
  sounds_.Speak(*cue);
}

void TurnController::OvertimeSecondChange() {
  if (!cues_.empty()) SegmentCues(dxfTimer1.EndTotal() + dxfTimer2.ElapsedAsTime().Total(), false);
  if (!options.csxz) return PlanDevice();
  const long long L = options.OvertimeLimitTotal();
  const long long o = dxfTimer2.ElapsedAsTime().Total();
  // A limit of zero never ends the overtime; a late firing that jumps past
  // the limit still ends it.
  if (L > 0 && o >= L) OvertimeEndCue();
  PlanDevice();
}

void TurnController::WarningCue() {
  const bool first = !warned_;  // a continuous warning sounds each second, but is said once
  ShowPrompt(options.bjtsz);
  sound.Hold();
  sounds_.PlayOpen(CueSound::Warning);
  warned_ = true;
  Changed(Phase::Warning);
  if (first) sounds_.SpeakPrompt(options.bjtsz);
}

void TurnController::TimeUpCue() {
  ShowPrompt(options.sjdtsz);
  sounds_.Play(options.sound2, CueSound::TimeUp);
  // A missing sound must not leave the cue half done: the turn still stops
  // and the overtime still starts, and the error is shown once.
  StopMainTimer();
  if (options.cs) {
    SetOvertimeVisible(true);
    dxfTimer2.Start();
  }
  Changed(options.cs ? Phase::Overtime : Phase::TimeUp);
  sounds_.SpeakPrompt(options.sjdtsz);
  // A segment's cue at the end itself comes with the time-up.
  if (!cues_.empty()) SegmentCues(dxfTimer1.EndTotal(), false);
}

void TurnController::OvertimeEndCue() {
  ShowPrompt(options.csjsz);
  dxfTimer2.Stop();
  Changed(Phase::OvertimeEnd);
  sounds_.Play(options.sound3, CueSound::OvertimeEnd);
  sounds_.SpeakPrompt(options.csjsz);
}
