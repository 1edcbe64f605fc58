#pragma once

#include <QString>

// The voice of the cues, for those who cannot see them. Say returns at once:
// the cue's sound and read-out never wait for the speech. A text said while
// another is spoken follows it.
class Speaker {
 public:
  virtual void Say(const QString& text) = 0;

 protected:
  ~Speaker() = default;
};
