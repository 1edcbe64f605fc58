#pragma once

#include <QString>

// The voice of the cues, for those who cannot see them. Say returns at once:
// the cue's sound and read-out never wait for the speech. A text said while
// another is spoken follows it.
class Speaker {
 public:
  virtual void Say(const QString& text) = 0;
  // The rate from -1 (slow) to 1 (fast) and the volume from 0 to 1 of the
  // texts said from now on.
  virtual void Tune(double rate, double volume) = 0;

 protected:
  ~Speaker() = default;
};
