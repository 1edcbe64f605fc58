/*
 * Reads and keeps the [speech] settings and makes the voice lazily through `make_`, handing it to
 * the cue sounds. Read, SetOn, PrepareFor and Listen all end in Apply, which makes the voice when
 * 朗读提示 is on and passes the speaker, possibly null, and the on flag to `sounds_`. SetVoice and
 * Listen only retune a voice that exists; Listen makes one first.
 */
#include "app/speech_link.h"

#include <algorithm>

#include "settings/speech_limits.h"

using namespace Qt::StringLiterals;
using namespace speech_limits;

namespace {

// As the voice takes them.
double VoiceRate(int steps) { return double(steps) / kRateSteps; }
double VoiceVolume(int percent) { return double(percent) / kMaxVolume; }

}  // namespace

void SpeechLink::Read(const IniFile& ini) {
  const int rate = ini.ReadInteger(kSection, u"rate"_s, 0), volume = ini.ReadInteger(kSection, u"volume"_s, kMaxVolume);
  // A stored value out of range falls back to the default rather than being clamped: a rate of 15
  // reads as 0, not 10.
  rate_ = rate >= kMinRate && rate <= kMaxRate ? rate : 0;
  volume_ = volume >= 0 && volume <= kMaxVolume ? volume : kMaxVolume;
  on_ = ini.ReadInteger(kSection, u"on"_s, 0) == 1;
  Apply();
}

bool SpeechLink::SetOn(bool on, const QString& path) {
  on_ = on;
  Apply();
  IniFile ini(path);
  // The write and the save short-circuit, so a failed write skips the save; the new state has
  // already been applied either way.
  return ini.WriteInteger(kSection, u"on"_s, on ? 1 : 0) && ini.Save();
}

void SpeechLink::PrepareFor(const std::vector<TurnCue>& cues) {
  // The voice is made only when some cue speaks; Apply then hands it to the cue sounds even with
  // 朗读提示 off.
  if (std::any_of(cues.begin(), cues.end(), [](const TurnCue& c) { return !c.speak.isEmpty(); })) {
    MakeVoice();
    Apply();
  }
}

bool SpeechLink::SetVoice(int rate, int volume, const QString& path) {
  rate_ = std::clamp(rate, kMinRate, kMaxRate);
  volume_ = std::clamp(volume, 0, kMaxVolume);
  // With no voice yet, the values are only kept, and MakeVoice uses them when the voice is made.
  if (speaker_) speaker_->Tune(VoiceRate(rate_), VoiceVolume(volume_));
  IniFile ini(path);
  return ini.WriteInteger(kSection, u"rate"_s, rate_) && ini.WriteInteger(kSection, u"volume"_s, volume_) && ini.Save();
}

void SpeechLink::Listen(int rate, int volume, const QString& text) {
  MakeVoice();
  Apply();
  // Clamped here as in SetVoice, but `rate_` and `volume_` stay as stored.
  speaker_->Tune(VoiceRate(std::clamp(rate, kMinRate, kMaxRate)), VoiceVolume(std::clamp(volume, 0, kMaxVolume)));
  speaker_->Say(text);
  // Queued behind the text, so it is said as chosen and the cues after it as stored.
  speaker_->Tune(VoiceRate(rate_), VoiceVolume(volume_));
}

void SpeechLink::MakeVoice() {
  // Made once: later calls keep the first voice, which Tune retunes.
  if (!speaker_) speaker_ = make_(VoiceRate(rate_), VoiceVolume(volume_));
}

void SpeechLink::Apply() {
  if (on_) MakeVoice();
  sounds_.SetSpeaker(speaker_.get(), on_);
}
