#include "app/speech_link.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void SpeechLink::Read(const IniFile& ini) {
  const int rate = ini.ReadInteger(kSection, u"rate"_s, 0), volume = ini.ReadInteger(kSection, u"volume"_s, 100);
  rate_ = rate >= -10 && rate <= 10 ? rate : 0;
  volume_ = volume >= 0 && volume <= 100 ? volume : 100;
  on_ = ini.ReadInteger(kSection, u"on"_s, 0) == 1;
  Apply();
}

bool SpeechLink::SetOn(bool on, const QString& path) {
  on_ = on;
  Apply();
  IniFile ini(path);
  return ini.WriteInteger(kSection, u"on"_s, on ? 1 : 0) && ini.Save();
}

void SpeechLink::PrepareFor(const std::vector<TurnCue>& cues) {
  if (std::any_of(cues.begin(), cues.end(), [](const TurnCue& c) { return !c.speak.isEmpty(); })) {
    if (!speaker_) speaker_ = make_(rate_ / 10.0, volume_ / 100.0);
    Apply();
  }
}

void SpeechLink::Apply() {
  if (on_ && !speaker_) speaker_ = make_(rate_ / 10.0, volume_ / 100.0);
  sounds_.SetSpeaker(speaker_.get(), on_);
}
