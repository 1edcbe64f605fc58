/*
 * Keeps two per-side countdown clocks behind one turn so that a 自由辩论 segment's time moves between
 * the sides. Load sorts the cues and calls Reset, which sets each clock's end time from its side's
 * budget. After that, TurnRuns follows the turn's start, pause and stop, and Switch hands the
 * clock to the other side. Each clock's per-second callback reaches SideSecond, which fires cues
 * and enforces the speech cap; its end callback reaches SideEnded. Every change goes through
 * Changed, which plans the sound device from SecondsToNextCue before telling the listener.
 */
#include "timing/two_side_turn.h"

#include <QCoreApplication>
#include <algorithm>

#include "timing/bidi_text.h"

TwoSideTurn::TwoSideTurn(std::array<TdxfTimer*, 2> clocks, TurnController& turn)
    : clocks_(clocks), turn_(turn), sounds_(turn.Sounds()) {
  for (int side : {0, 1}) {
    // The lambdas capture the side index, so each clock reports under its own side and the clock
    // argument is ignored.
    clocks_[side]->SetOnSecondChange([this, side](TdxfTimer*) { SideSecond(side); });
    clocks_[side]->SetOnEndOfTime([this, side](TdxfTimer*) { SideEnded(side); });
  }
}

void TwoSideTurn::Load(const std::optional<TwoSides>& sides) {
  sides_ = sides;
  // Cues are sorted by seconds left, largest first, so that as a side's time falls they are
  // reached in index order and reached_ can simply count them.
  if (sides_) std::sort(sides_->cues.begin(), sides_->cues.end(), [](auto& a, auto& b) { return a.at > b.at; });
  Reset();
}

void TwoSideTurn::Changed() {
  PlanDevice();
  if (changed_) changed_();
}

void TwoSideTurn::Reset() {
  runs_ = false;
  speaking_ = -1;
  speeches_ = {};
  reached_ = {};
  speech_ = 0;
  // An out-of-range first side is clamped to 0 or 1, because the index is used on two-element
  // arrays.
  current_ = sides_ ? std::clamp(sides_->first, 0, 1) : 0;
  for (int side : {0, 1}) {
    TdxfTimer& clock = *clocks_[side];
    clock.Stop();
    clock.SetEndHour(0);
    clock.SetEndMin(0);
    clock.SetEndSec(0);
    if (sides_) {
      const long long budget = sides_->budgets[side];
      // A budget is split into hours, minutes and seconds; for example, 3725 seconds becomes 1 h,
      // 2 min and 5 s.
      clock.SetEndHour(static_cast<int>(budget / 3600));
      clock.SetEndMin(static_cast<int>(budget / 60 % 60));
      clock.SetEndSec(static_cast<int>(budget % 60));
      clock.SetIncrementStyle(isBack);
    }
    clock.Reset();
  }
  Changed();
}

long long TwoSideTurn::Left(int side) const {
  const TdxfTimer& clock = *clocks_[side];
  // The result is clamped at zero, so an overrun never shows negative time and HasTime is simply
  // Left > 0.
  return std::max(0LL, static_cast<long long>(clock.EndTotal()) - clock.ElapsedAsTime().Total());
}

long long TwoSideTurn::Used(int side) const { return clocks_[side]->ElapsedAsTime().Total(); }

const TurnCue* TwoSideTurn::ActiveCue(int side) const {
  return sides_ && reached_[side] > 0 ? &sides_->cues[reached_[side] - 1] : nullptr;
}

TwoSideTurn::Snapshot TwoSideTurn::Save() const {
  return {current_, speaking_, {clocks_[0]->Elapsed(), clocks_[1]->Elapsed()}, speeches_, reached_, speech_};
}

void TwoSideTurn::Restore(const Snapshot& snapshot) {
  // Without loaded sides there are no budgets to restore against. The clocks are left as Reset put
  // them and nothing is told.
  if (!sides_) return;
  runs_ = false;
  current_ = snapshot.current;
  speaking_ = snapshot.speaking;
  speeches_ = snapshot.speeches;
  reached_ = snapshot.reached;
  speech_ = snapshot.speech;
  for (int side : {0, 1}) {
    clocks_[side]->Stop();
    clocks_[side]->SetElapsed(snapshot.used[side]);
  }
  Changed();
}

void TwoSideTurn::Run(int side, bool newSpeech) {
  current_ = side;
  if (newSpeech) {
    ++speeches_[side];
    speech_ = 0;
    speaking_ = side;
  }
  clocks_[side]->Start();
  Changed();
}

void TwoSideTurn::TurnRuns(bool runs, long long counted) {
  if (!sides_ || runs == runs_) return;
  runs_ = runs;
  if (!runs) {
    // Boundaries the turn counted before it stopped are the running side's.
    if (Used(0) + Used(1) < counted) clocks_[current_]->Tick();
    clocks_[current_]->Stop();
    return Changed();
  }
  // If the current side is out of time, the other side takes over when it still has some. When
  // neither has time, no clock starts and runs_ stays true.
  if (!HasTime(current_) && HasTime(1 - current_)) current_ = 1 - current_;
  if (!HasTime(current_)) return;
  // A new speech at the start and after a hand-over; Continue goes on with it.
  Run(current_, current_ != speaking_);
}

bool TwoSideTurn::Switch() {
  if (!sides_) return false;
  const int other = 1 - current_;
  if (!HasTime(other)) {
    Play(sides_->refusalSound);
    return false;
  }
  // Before the start or while paused, only the side changes. Run is not called, so the speech
  // count and speaking_ wait until the turn runs.
  if (!runs_) {
    // Before the start the other side starts; paused, it speaks next, and
    // its speech counts when its clock runs.
    current_ = other;
    Changed();
    return true;
  }
  // The outgoing side ticks before it stops, so it counts any boundary it has passed before the
  // other side's clock starts.
  clocks_[current_]->Tick();
  clocks_[current_]->Stop();
  Run(other, true);
  return true;
}

std::optional<long long> TwoSideTurn::SecondsToNextCue() const {
  if (!sides_ || !runs_) return std::nullopt;
  std::optional<long long> next;
  for (int side : {0, 1}) {
    const long long left = Left(side);
    if (left <= 0) continue;
    long long soonest = left;  // its end
    // A cue at zero or below is skipped here; the side's end is already the limit. For example, 50
    // s left with the next cue at 30 gives 20.
    if (reached_[side] < sides_->cues.size() && sides_->cues[reached_[side]].at > 0)
      soonest = std::min(soonest, left - sides_->cues[reached_[side]].at);
    // The result is at least one second, and it is the smaller of the two sides' results, since
    // the clock may pass to either side at any moment.
    soonest = std::max(1LL, soonest);
    next = next ? std::min(*next, soonest) : soonest;
  }
  return next;
}

void TwoSideTurn::SideSecond(int side) {
  if (!sides_) return;
  ++speech_;
  const long long left = Left(side);
  const size_t before = reached_[side];
  while (reached_[side] < sides_->cues.size() && sides_->cues[reached_[side]].at >= left && left > 0) ++reached_[side];
  if (reached_[side] != before) {
    const TurnCue& cue = sides_->cues[reached_[side] - 1];
    if (!cue.text.isEmpty())
      turn_.ShowPrompt(
          QCoreApplication::translate("TwoSideTurn", "%1：%2").arg(IsolatedText(sides_->names[side]), cue.text));
    if (!cue.sound.isEmpty()) Play(cue.sound);
    TurnCue said = cue;
    if (!cue.text.isEmpty())
      said.text = QCoreApplication::translate("TwoSideTurn", "%1：%2").arg(sides_->names[side], cue.text);
    sounds_.Speak(said);
  }
  // The speech has had its time: the clock passes on, if the other side has any.
  if (sides_->cap > 0 && speech_ >= sides_->cap && left > 0 && runs_ && HasTime(1 - side)) {
    clocks_[side]->Stop();
    Run(1 - side, true);
  }
  // At the end the end's sound comes next, planned after it.
  if (left > 0) PlanDevice();
}

void TwoSideTurn::SideEnded(int side) {
  // The last side out ends the debate: the text names both.
  const std::array<QString, 2>& names = sides_->names;
  // If the other side still has time, only this side is named. If both are out, both names are
  // joined with "、" in the end text.
  turn_.ShowPrompt(sides_->endText.arg(
      HasTime(1 - side)
          ? IsolatedText(names[side])
          : QCoreApplication::translate("TwoSideTurn", "%1、%2").arg(IsolatedText(names[0]), IsolatedText(names[1]))));
  Play(sides_->endSound);
  sounds_.SpeakPrompt(sides_->endText.arg(
      HasTime(1 - side) ? names[side] : QCoreApplication::translate("TwoSideTurn", "%1、%2").arg(names[0], names[1])));
  // The other side goes on alone until its own time ends.
  if (runs_ && HasTime(1 - side))
    Run(1 - side, true);
  else
    Changed();
}

void TwoSideTurn::Play(const QString& path) {
  // An empty path means no sound, so such cues and formats stay silent.
  if (!path.isEmpty()) sounds_.Play(path, std::nullopt);
}
