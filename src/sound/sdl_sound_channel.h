#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <thread>
#include <vector>

#include "timing/sound_channel.h"

class QObject;
typedef struct _Mix_Music Mix_Music;

// The sound channel on SDL2_mixer: WAV and MIDI files alike. The device is
// opened on the user-interface thread (a millisecond or two) and closed on a
// thread of its own, because closing waits for the sound server: 0.1 to 1.8 s
// measured through PulseAudio, which the timer window must never wait for.
// Without a usable device a file is still checked, on SDL's silent driver,
// but a sound is never "played" there: every play tries the real device.
class SdlSoundChannel final : public SoundChannel {
 public:
  static constexpr qint64 kMaxSoundBytes = qint64(64) << 20;
  // Samples per buffer: 23 ms at 44.1 kHz, the most a cue starts late.
  static constexpr int kBufferSamples = 1024;

  // Relative paths are looked for in each of `baseDirs` in turn (the
  // program's folder, then the installed data folder).
  explicit SdlSoundChannel(QStringList baseDirs);
  ~SdlSoundChannel();
  SdlSoundChannel(const SdlSoundChannel&) = delete;
  SdlSoundChannel& operator=(const SdlSoundChannel&) = delete;

  void Close() override;
  bool Open(const QString& path, QString& error) override;
  bool Play(QString& error) override;
  void Hold() override;
  void Release() override;

  bool IsOpen() const { return opened_; }
  bool IsSounding() const;
  // Whether the real audio device is open (a device being closed is not).
  bool DeviceOpen() const { return device_ == Device::Real; }
  // Waits until a device being closed has gone (tests, and the destructor).
  void WaitForClose();

  // The driver to ask SDL for, or empty for SDL's own order: PipeWire's own
  // when its server runs and the user named no driver (SDL tries PulseAudio
  // first, whose device takes ten times as long to start and to let go).
  static QByteArray PreferredDriver(const QByteArray& namedDriver, bool pipeWireRunning);

 private:
  enum class Device { Closed, Real, Silent };
  bool OpenDevice(Device kind, QString& error);
  // Halts the sound and keeps it for the closing thread to free.
  void Retire();
  // Hands the device, and the sounds it played, to the closing thread.
  void CloseDeviceLater();
  // Closes the device unless it is held or sounding.
  void LetGoIfIdle();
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
  bool held_ = false;
  Device device_ = Device::Closed;
  std::thread closer_;
  Mix_Music* music_ = nullptr;
  std::vector<Mix_Music*> retired_;
};
