#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QThread>
#include <functional>

#include "timing/speaker.h"

// Spoken cues through Qt's text-to-speech and the desktop's speech service
// (speech-dispatcher), in the interface's language. The engine lives on a
// thread of its own: making it asks the service for every voice it has,
// which takes seconds with many voices, and nothing of it may hold up the
// windows or a cue. Say only hands the text over. A newer text cuts one still
// spoken short, as the cue it belongs to is the current one.
class QtSpeaker final : public QObject, public Speaker {
 public:
  // A voice of `language` (its territory first), at `rate` from -1 (slow) to 1 (fast) and `volume`
  // from 0 to 1. `failed` is told once, on this object's thread, when there is
  // no speech service or no voice for the language: the cues go on as sounds.
  QtSpeaker(const QLocale& language, double rate, double volume, std::function<void(const QString&)> failed);
  ~QtSpeaker() override;

  void Say(const QString& text) override;
  void Tune(double rate, double volume) override;

 private:
  class Voice;
  void Fail(const QString& why);

  QThread thread_;
  Voice* voice_;  // on thread_
  bool failed_ = false;
  std::function<void(const QString&)> onFailure_;
};
