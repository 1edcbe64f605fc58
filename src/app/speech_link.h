#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "settings/ini_file.h"
#include "timing/cue_sounds.h"
#include "timing/speaker.h"
#include "timing/turn_controller.h"

// 朗读提示 and the voice of the cues: the settings' [speech] section, and the
// voice made when it is first wanted (at the start with 朗读提示 on, or when
// a turn with a cue that speaks starts), never at a cue.
class SpeechLink {
 public:
  static inline const QString kSection = QStringLiteral("speech");

  // `make` makes the voice at the rate (-1 to 1) and volume (0 to 1) given.
  using Make = std::function<std::shared_ptr<Speaker>(double rate, double volume)>;
  SpeechLink(CueSounds& sounds, Make make) : sounds_(sounds), make_(std::move(make)) {}

  // The settings: "on" (朗读提示, 0 or 1), "rate" (-10 to 10, 0 as usual) and
  // "volume" (0 to 100); out of range or missing, the defaults.
  void Read(const IniFile& ini);
  bool On() const { return on_; }
  // Turns 朗读提示 on or off and keeps it in the settings file at `path`:
  // false when it could not be written (it still applies).
  bool SetOn(bool on, const QString& path);
  // Before a turn: cues that speak need the voice, whatever 朗读提示 says.
  void PrepareFor(const std::vector<TurnCue>& cues);

  // The voice's rate (-10 to 10) and volume (0 to 100) as stored.
  int Rate() const { return rate_; }
  int Volume() const { return volume_; }
  // Sets the rate and volume (brought into range) and keeps them in the
  // settings file at `path`: false when they could not be written (they
  // still apply).
  bool SetVoice(int rate, int volume, const QString& path);
  // Says `text` at the rate and volume given, for the user to hear them
  // before choosing; nothing is kept, and the texts after it go on as before.
  void Listen(int rate, int volume, const QString& text);

 private:
  void Apply();
  void MakeVoice();

  CueSounds& sounds_;
  Make make_;
  std::shared_ptr<Speaker> speaker_;  // made as what it is, so it is destroyed as that
  bool on_ = false;
  int rate_ = 0, volume_ = 100;
};
