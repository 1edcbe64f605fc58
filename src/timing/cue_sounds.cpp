/*
 * Holds or releases the shared sound device around upcoming cues, plays cue files on it, and
 * reports each kind of failure once until it clears. Spoken text goes to an optional speaker.
 */
#include "timing/cue_sounds.h"

#include <algorithm>

#include "timing/turn_controller.h"

void CueSounds::Plan(Part part, std::optional<long long> secondsToNext) {
  next_[static_cast<size_t>(part)] = secondsToNext;
  std::optional<long long> soonest;
  for (const std::optional<long long>& next : next_)
    if (next) soonest = soonest ? std::min(*soonest, *next) : *next;
  // Between the two limits nothing changes: a soonest cue 4 s away leaves the device as it was.
  if (soonest && *soonest <= kOpenAheadSeconds)
    sound_.Hold();
  else if (!soonest || *soonest > kKeepDeviceSeconds)
    sound_.Release();
}

void CueSounds::Tell(const QString& error, std::optional<CueSound> which) {
  view_.ReportError(which ? CueSoundError(error, *which) : error);
}

void CueSounds::Play(const QString& path, std::optional<CueSound> which) {
  sound_.Hold();  // checked and played on the device the cue was planned for
  sound_.Close();
  QString error;
  if (!sound_.Open(path, error)) {
    // The path stays in filesFailing_ until an open succeeds, so repeated failures of one file are
    // told once.
    if (!filesFailing_.contains(path)) Tell(error, which);
    filesFailing_.insert(path);
    return;
  }
  filesFailing_.remove(path);
  PlayOpen(which);
}

void CueSounds::PlayOpen(std::optional<CueSound> which) {
  QString error;
  if (sound_.Play(error)) {
    deviceFailureTold_ = false;
  } else if (!deviceFailureTold_) {
    deviceFailureTold_ = true;
    Tell(error, which);
  }
}

void CueSounds::Speak(const TurnCue& cue) {
  // Without a speaker, or with no speak text, the prompt is spoken only when prompts are on.
  if (!cue.speak.isEmpty() && speaker_)
    speaker_->Say(cue.speak);
  else
    SpeakPrompt(cue.text);
}

void CueSounds::SpeakPrompt(const QString& prompt) {
  if (speaker_ && speakPrompts_ && !prompt.trimmed().isEmpty()) speaker_->Say(prompt);
}
