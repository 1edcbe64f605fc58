#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "timing/cue_sounds.h"
#include "timing/dxf_timer.h"
#include "timing/turn_controller.h"
#include "timing/turn_view.h"

// 自由辩论: two sides, each with a budget of seconds, speaking in turns.
struct TwoSides {
  // The program's texts where a format gives none, translated where shown.
  std::array<QString, 2> names{QString::fromUtf8(QT_TRANSLATE_NOOP("TwoSides", "正方")),
                               QString::fromUtf8(QT_TRANSLATE_NOOP("TwoSides", "反方"))};
  std::array<long long, 2> budgets{240, 240};
  int first = 0;      // the side that starts
  long long cap = 0;  // seconds of one speech before the clock passes to the other side; 0 for none
  // Cues of each side, at seconds left of its budget (their `at`).
  std::vector<TurnCue> cues;
  QString endText = QString::fromUtf8(QT_TRANSLATE_NOOP("TwoSides", "%1时间到"));  // %1: the side's name
  QString endSound = QStringLiteral("sound/tada.wav");
  QString refusalSound = QStringLiteral("sound/close.wav");
  bool operator==(const TwoSides&) const = default;
};

// The two linked clocks of a 自由辩论 segment. Only one side's clock runs,
// and only while the turn runs. A second is counted where the wall-clock
// second boundary passes: to the side whose clock runs at that moment. A
// switch first counts the boundaries the running side has passed, so over
// any number of switches no second is lost or counted twice, and the two
// sides always add up to the turn's main count.
class TwoSideTurn {
 public:
  // A side's cue shows its text on `turn`'s prompt line; the sides' sounds
  // follow the turn's sound rules.
  TwoSideTurn(std::array<TdxfTimer*, 2> clocks, TurnController& turn);

  void Load(const std::optional<TwoSides>& sides);
  // Told after every change of the current side or of whether its clock runs.
  void SetOnChange(std::function<void()> changed) { changed_ = std::move(changed); }
  bool Active() const { return sides_.has_value(); }
  const std::optional<TwoSides>& Sides() const { return sides_; }

  // The turn runs or not (Start, Continue; Pause, Stop, the time-up).
  // Stopping, the sides count what the turn has counted, `counted` seconds:
  // a boundary the turn stopped before is not theirs either.
  void TurnRuns(bool runs, long long counted);
  // Both clocks back to their budgets, the first side current.
  void Reset();
  // The clock passes to the other side at once (before the start: that side
  // will start). Refused, with the refusal sound, when the other side has
  // no time left.
  bool Switch();
  // Whether a switch would be taken now.
  bool CanSwitch() const { return sides_ && HasTime(1 - current_); }

  int Current() const { return current_; }
  bool Runs() const { return runs_; }
  long long Left(int side) const;
  long long Used(int side) const;
  int Speeches(int side) const { return speeches_[side]; }
  // The last cue the side has reached, if any.
  const TurnCue* ActiveCue(int side) const;

  // Where the sides stand, to take them up again as they were (stopped).
  struct Snapshot {
    int current = 0, speaking = -1;
    std::array<int, 2> used{}, speeches{};
    std::array<size_t, 2> reached{};
    long long speech = 0;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Save() const;
  void Restore(const Snapshot& snapshot);

 private:
  void Run(int side, bool newSpeech);
  void SideSecond(int side);
  void SideEnded(int side);
  void Play(const QString& path);
  bool HasTime(int side) const { return Left(side) > 0; }
  // Seconds to the next cue or end of either side while the turn runs: the
  // clock may pass to the other side at any moment.
  std::optional<long long> SecondsToNextCue() const;
  void PlanDevice() { sounds_.Plan(CueSounds::Part::Sides, SecondsToNextCue()); }
  // Told after every change: the device is planned again, then the listener.
  void Changed();

  std::array<TdxfTimer*, 2> clocks_;
  TurnController& turn_;
  CueSounds& sounds_;
  std::optional<TwoSides> sides_;
  int current_ = 0;
  bool runs_ = false;
  int speaking_ = -1;  // the side whose speech the clock last counted
  std::array<int, 2> speeches_{};
  std::array<size_t, 2> reached_{};  // cues passed by each side
  long long speech_ = 0;             // seconds of the current speech
  std::function<void()> changed_;
};
