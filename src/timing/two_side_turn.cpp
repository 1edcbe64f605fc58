#include "timing/two_side_turn.h"

#include <algorithm>

#include "timing/bidi_text.h"

TwoSideTurn::TwoSideTurn(std::array<TdxfTimer*, 2> clocks, TurnController& turn, TurnView& view, SoundChannel& sound)
    : clocks_(clocks), turn_(turn), view_(view), sound_(sound) {
  for (int side : {0, 1}) {
    clocks_[side]->SetOnSecondChange([this, side](TdxfTimer*) { SideSecond(side); });
    clocks_[side]->SetOnEndOfTime([this, side](TdxfTimer*) { SideEnded(side); });
  }
}

void TwoSideTurn::Load(const std::optional<TwoSides>& sides) {
  sides_ = sides;
  if (sides_) std::sort(sides_->cues.begin(), sides_->cues.end(), [](auto& a, auto& b) { return a.at > b.at; });
  Reset();
}

void TwoSideTurn::Reset() {
  runs_ = started_ = false;
  speeches_ = {};
  reached_ = {};
  speech_ = 0;
  current_ = sides_ ? std::clamp(sides_->first, 0, 1) : 0;
  for (int side : {0, 1}) {
    TdxfTimer& clock = *clocks_[side];
    clock.Stop();
    clock.SetEndHour(0);
    clock.SetEndMin(0);
    clock.SetEndSec(0);
    if (sides_) {
      const long long budget = sides_->budgets[side];
      clock.SetEndHour(static_cast<int>(budget / 3600));
      clock.SetEndMin(static_cast<int>(budget / 60 % 60));
      clock.SetEndSec(static_cast<int>(budget % 60));
      clock.SetIncrementStyle(isBack);
    }
    clock.Reset();
  }
  if (changed_) changed_();
}

long long TwoSideTurn::Left(int side) const {
  const TdxfTimer& clock = *clocks_[side];
  return std::max(0LL, static_cast<long long>(clock.EndTotal()) - clock.ElapsedAsTime().Total());
}

long long TwoSideTurn::Used(int side) const { return clocks_[side]->ElapsedAsTime().Total(); }

const TurnCue* TwoSideTurn::ActiveCue(int side) const {
  return sides_ && reached_[side] > 0 ? &sides_->cues[reached_[side] - 1] : nullptr;
}

void TwoSideTurn::Run(int side, bool newSpeech) {
  current_ = side;
  if (newSpeech) {
    ++speeches_[side];
    speech_ = 0;
  }
  clocks_[side]->Start();
  if (changed_) changed_();
}

void TwoSideTurn::TurnRuns(bool runs) {
  if (!sides_ || runs == runs_) return;
  runs_ = runs;
  if (!runs) {
    // The boundaries passed so far are the running side's.
    clocks_[current_]->Tick();
    clocks_[current_]->Stop();
    if (changed_) changed_();
    return;
  }
  if (!HasTime(current_) && HasTime(1 - current_)) current_ = 1 - current_;
  if (!HasTime(current_)) return;
  // A new speech at the start and after a hand-over; Continue goes on with it.
  Run(current_, !started_);
  started_ = true;
}

bool TwoSideTurn::Switch() {
  if (!sides_) return false;
  const int other = 1 - current_;
  if (!HasTime(other)) {
    Play(sides_->refusalSound);
    return false;
  }
  if (!runs_) {
    // Before the start the other side starts; paused, it speaks next.
    current_ = other;
    if (started_) {
      ++speeches_[other];
      speech_ = 0;
    }
    if (changed_) changed_();
    return true;
  }
  clocks_[current_]->Tick();
  clocks_[current_]->Stop();
  Run(other, true);
  return true;
}

void TwoSideTurn::SideSecond(int side) {
  if (!sides_) return;
  ++speech_;
  const long long left = Left(side);
  const size_t before = reached_[side];
  while (reached_[side] < sides_->cues.size() && sides_->cues[reached_[side]].at >= left && left > 0) ++reached_[side];
  if (reached_[side] != before) {
    const TurnCue& cue = sides_->cues[reached_[side] - 1];
    if (!cue.text.isEmpty()) turn_.ShowPrompt(IsolatedText(sides_->names[side]) + QStringLiteral("：") + cue.text);
    if (!cue.sound.isEmpty()) Play(cue.sound);
  }
  // The speech has had its time: the clock passes on, if the other side has any.
  if (sides_->cap > 0 && speech_ >= sides_->cap && left > 0 && runs_ && HasTime(1 - side)) {
    clocks_[side]->Stop();
    Run(1 - side, true);
  }
}

void TwoSideTurn::SideEnded(int side) {
  turn_.ShowPrompt(sides_->endText.arg(IsolatedText(sides_->names[side])));
  Play(sides_->endSound);
  // The other side goes on alone until its own time ends.
  if (runs_ && HasTime(1 - side))
    Run(1 - side, true);
  else if (changed_)
    changed_();
}

void TwoSideTurn::Play(const QString& path) {
  if (path.isEmpty()) return;
  sound_.Hold();
  sound_.Close();
  QString error;
  if (!sound_.Open(path, error) || !sound_.Play(error)) view_.ReportError(error);
}
