#pragma once

#include <QString>

#include "timing/sound_channel.h"

typedef struct _Mix_Music Mix_Music;

// The sound channel on SDL2_mixer: WAV and MIDI files alike. The audio device
// is opened on the first Open; without a sound device it falls back to SDL's
// dummy driver, so files are still checked and the timer still works.
class SdlSoundChannel final : public SoundChannel {
 public:
  // Relative paths are resolved against baseDir (the program's directory).
  explicit SdlSoundChannel(QString baseDir);
  ~SdlSoundChannel();
  SdlSoundChannel(const SdlSoundChannel&) = delete;
  SdlSoundChannel& operator=(const SdlSoundChannel&) = delete;

  void Close() override;
  bool Open(const QString& path, QString& error) override;
  void Play() override;

  bool IsOpen() const { return music_ != nullptr; }
  bool IsSounding() const;

 private:
  bool EnsureAudio(QString& error);
  QString Resolve(const QString& path) const;

  QString baseDir_;
  bool audioOpen_ = false;
  Mix_Music* music_ = nullptr;
};
