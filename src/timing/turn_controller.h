#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "settings/timing_options.h"
#include "timing/cue_sounds.h"
#include "timing/dxf_timer.h"
#include "timing/sound_channel.h"
#include "timing/turn_view.h"

// A cue of a contest's segment: at a number of seconds from the start
// (past the standard time: in the overtime), a text for the prompt line (none
// keeps the line as it is), a sound once or every second until the next cue,
// a colour for the audience's views ("green", "amber", "red", "#RRGGBB"
// or none), and a text to speak once (none: the prompt's, where spoken cues
// are on).
struct TurnCue {
  long long at = 0;
  QString text;
  QString sound;
  bool everySecond = false;
  QString colour;
  bool fromStart = false;  // a format gave it as time after the start, not before the end
  int bells = 1;           // the sound this many times, one a second (a double or triple bell)
  QString speak = {};
  // Whether reaching it says the end is near: a bell given after the start
  // with no card (protected time ending, say) marks the speech, not its end.
  bool Warns() const { return !fromStart || !colour.isEmpty(); }
  bool operator==(const TurnCue&) const = default;
};

// All the logic of a turn: the four commands with the states of the buttons,
// and the per-second cue rules of the main and the overtime timer. It reaches
// the windows only through TurnView and sounds only through SoundChannel.
class TurnController {
 public:
  static QString PauseCaption();     // not paused
  static QString ContinueCaption();  // paused

  TurnController(TdxfTimer& dxfTimer1, TdxfTimer& dxfTimer2, const TimingOptions& options, TurnView& view,
                 SoundChannel& sound);

  // Where the turn stands, for views outside the windows.
  enum class Phase { Idle, Running, Paused, Warning, TimeUp, Overtime, OvertimeEnd };
  // The phase as views outside the windows name it: "idle", "running", …
  static const char* PhaseName(Phase phase);
  Phase CurrentPhase() const { return phase_; }
  // The prompt line and the overtime read-out as the turn has set them
  // (design mode shows placeholders in the window; these never change there).
  const QString& PromptText() const { return promptText_; }
  bool PromptVisible() const { return promptVisible_; }
  bool OvertimeVisible() const { return overtimeVisible_; }
  // Seconds before the end at which the warning starts.
  long long AlarmSeconds() const { return options.AlarmTotal(); }
  // Called once after every command and cue.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  // Called by Reset before it clears the timers: the turn so far is over.
  void SetOnResetting(std::function<void()> onResetting) { onResetting_ = std::move(onResetting); }
  // The sound rules of the turn's cues, for the other cues of the turn.
  CueSounds& Sounds() { return sounds_; }

  // A segment's cues in place of the options' single warning, in the order
  // of their seconds; none gives the warning back.
  void SetCues(std::vector<TurnCue> cues);
  const std::vector<TurnCue>& Cues() const { return cues_; }
  // The last cue this turn has reached, if any.
  const TurnCue* ActiveCue() const { return reached_ > 0 ? &cues_[reached_ - 1] : nullptr; }

  // The prompt line shows `text` (also a 自由辩论 side's cue).
  void ShowPrompt(const QString& text);
  void HidePrompt();

  // Where a turn stands, to take it up again as it was.
  struct Snapshot {
    Phase phase = Phase::Idle;
    int elapsed = 0, overtime = 0;
    size_t reached = 0;
    bool warned = false;
    QString promptText;
    bool promptVisible = false, overtimeVisible = false;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Save() const;
  // The turn of `snapshot` in place of a reset one, with its segment's end
  // time and cues loaded: one that was counting comes back paused, an
  // overtime counts on.
  void Restore(const Snapshot& snapshot);

  void StartTurn();
  void PauseOrContinue();
  void StopTurn();
  void ResetTurn();
  void MainSecondChange();
  void OvertimeSecondChange();

 private:
  using Button = TurnView::Button;
  using ButtonSet = TurnView::ButtonSet;
  struct ButtonStates {
    std::optional<bool> start = {}, pause = {}, stop = {}, reset = {};
  };
  void SetButtons(const ButtonStates& states);
  void MainCues();
  void SetPauseCaptions(const QString& caption);
  // The main timer stopped and the buttons set as after Stop, without the
  // change being told: the time-up cue tells its own.
  void StopMainTimer();
  void SetOvertimeVisible(bool visible);
  void WarningCue();
  // The cues due by `seconds` from the start (those before the end while the
  // main timer counts, `beforeEnd`); the last one due shows and sounds.
  void SegmentCues(long long seconds, bool beforeEnd);
  void TimeUpCue();
  void OvertimeEndCue();
  // Whether the active cue sounds again at `seconds` from the start: every
  // second until the next cue, within the span of the turn it came in (one
  // before the end ends at the time-up, whose sound is heard whole).
  bool Repeating(long long seconds) const;
  // Seconds until the next cue would come in `phase`, if one is due.
  std::optional<long long> SecondsToNextCue(Phase phase) const;
  // Holds or releases the sound device for the cues ahead.
  void PlanDevice();

  void Changed(Phase phase);

  std::vector<TurnCue> cues_;
  size_t reached_ = 0;  // how many of the cues this turn has passed
  Phase phase_ = Phase::Idle;
  bool warned_ = false;
  QString promptText_;
  bool promptVisible_ = false, overtimeVisible_ = false;
  std::function<void()> onChange_, onResetting_;
  TdxfTimer& dxfTimer1;
  TdxfTimer& dxfTimer2;
  const TimingOptions& options;
  TurnView& view;
  SoundChannel& sound;
  CueSounds sounds_;
};
