#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "timing/sound_channel.h"

class QObject;
typedef struct _Mix_Music Mix_Music;

// The sound channel on SDL2_mixer: WAV and MIDI files alike. Open reads and
// checks the file; the audio device is open only while a sound plays, so an
// idle program has no audio thread waking it. Without a sound device it
// falls back to SDL's dummy driver, so files are still checked and the timer
// still works.
class SdlSoundChannel final : public SoundChannel {
 public:
  static constexpr qint64 kMaxSoundBytes = qint64(64) << 20;

  // Relative paths are looked for in each of `baseDirs` in turn (the
  // program's folder, then the installed data folder).
  explicit SdlSoundChannel(QStringList baseDirs);
  ~SdlSoundChannel();
  SdlSoundChannel(const SdlSoundChannel&) = delete;
  SdlSoundChannel& operator=(const SdlSoundChannel&) = delete;

  void Close() override;
  bool Open(const QString& path, QString& error) override;
  void Play() override;

  bool IsOpen() const { return opened_; }
  bool IsSounding() const;
  // Whether the audio device is open: from Play until the sound has finished
  // and the user-interface thread has heard of it.
  bool DeviceOpen() const { return audioOpen_; }

 private:
  bool OpenDevice(QString& error);
  void CloseDevice();
  // The sound system's finished callback, run on the user-interface thread.
  void SoundFinished();
  static void FinishedOnAudioThread();
  QString Resolve(const QString& path) const;
  static int TypeOf(const QString& path);
  Mix_Music* Load() const;

  QStringList baseDirs_;
  std::unique_ptr<QObject> context_;  // receives the finished callback
  QByteArray bytes_;                  // the open file, decoded again for each play
  int type_ = 0;                      // the sound system's type for the file
  bool opened_ = false;
  bool audioOpen_ = false;
  Mix_Music* music_ = nullptr;
};
