#pragma once

#include <QSet>
#include <QString>
#include <array>
#include <optional>

#include "timing/sound_channel.h"
#include "timing/speaker.h"
#include "timing/turn_view.h"

struct TurnCue;

// The sound rules every cue follows, the turn's and a 自由辩论's sides': the
// device is held ahead of the next cue of any part of the turn, a cue's
// sound is opened and played on it, and a failure is told once until a sound
// plays again.
class CueSounds {
 public:
  // The sound device is held from this many seconds before a cue, and let
  // go when every part's next cue is further away than kKeepDeviceSeconds:
  // a device still closing (up to about 2 s) cannot be opened again at once.
  static constexpr long long kOpenAheadSeconds = 2;
  static constexpr long long kKeepDeviceSeconds = 5;

  enum class Part { Turn, Sides };

  CueSounds(SoundChannel& sound, TurnView& view) : sound_(sound), view_(view) {}

  SoundChannel& Channel() { return sound_; }
  // The seconds to the next cue of `part`, none when it has none coming;
  // the device is held or let go for the soonest of all parts.
  void Plan(Part part, std::optional<long long> secondsToNext);
  // Opens and plays a cue's sound. A file that cannot be opened is told
  // once until it opens again; the error is named after `which` when given.
  void Play(const QString& path, std::optional<CueSound> which);
  // Plays the sound already open; a device that cannot be opened is told
  // once until a sound plays again.
  void PlayOpen(std::optional<CueSound> which);

  // Spoken cues: a cue with a text to speak says it; with `prompts` on (朗读提示)
  // every cue says its prompt too. None: no voice at all.
  void SetSpeaker(Speaker* speaker, bool prompts) {
    speaker_ = speaker;
    speakPrompts_ = prompts;
  }
  // Called once the cue's sound has started and its prompt is shown.
  void Speak(const TurnCue& cue);
  void SpeakPrompt(const QString& prompt);

 private:
  void Tell(const QString& error, std::optional<CueSound> which);

  SoundChannel& sound_;
  TurnView& view_;
  std::array<std::optional<long long>, 2> next_{};
  bool deviceFailureTold_ = false;
  QSet<QString> filesFailing_;  // told, and not opened since
  Speaker* speaker_ = nullptr;
  bool speakPrompts_ = false;
};
