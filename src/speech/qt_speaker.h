#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "timing/speaker.h"

class QTextToSpeech;

// Spoken cues through Qt's text-to-speech and the desktop's speech service
// (speech-dispatcher), in the interface's language. Made when spoken cues are
// wanted, never at a cue: connecting to the service takes its time. The
// service speaks on its own: Say only hands the text over. A newer text cuts
// one still spoken short, as the cue it belongs to is the current one.
class QtSpeaker final : public QObject, public Speaker {
 public:
  // `rate` from -1 (slow) to 1 (fast), `volume` from 0 to 1. `failed` is told
  // once when there is no speech service: the cues go on as sounds.
  QtSpeaker(double rate, double volume, std::function<void(const QString&)> failed);

  void Say(const QString& text) override;
  // Whether texts are spoken (false once the service has failed).
  bool Speaks() const { return engine_ && !failed_; }

  static const QString kNoService;

 private:
  void Fail(const QString& why);

  QTextToSpeech* engine_ = nullptr;
  bool failed_ = false;
  std::function<void(const QString&)> onFailure_;
};
