#pragma once

#include <QCoreApplication>
#include <QString>

// The one sound player of the system. The sound device is open only around
// cues: the turn holds it from shortly before a span of cues and releases it
// after, so an idle program has no audio thread waking it and no cue waits
// for the device to open or close.
class SoundChannel {
 public:
  // Stops and forgets the open sound; nothing if none is open.
  virtual void Close() = 0;
  // Closes the open sound, then opens and checks the file at path. On
  // failure returns false with the sound system's own error text.
  virtual bool Open(const QString& path, QString& error) = 0;
  // Starts the open sound and returns at once: a finished sound starts again
  // from the beginning, a sounding one goes on. Nothing if none is open.
  // False, with the reason, when the sound device could not be opened: the
  // next call tries it again.
  virtual bool Play(QString& error) = 0;
  // Cues are coming: the device is opened now, if it is not, and kept.
  virtual void Hold() = 0;
  // No cue is coming soon: the device goes once the sound playing has ended.
  virtual void Release() = 0;

 protected:
  ~SoundChannel() = default;
};

enum class CueSound { Warning, TimeUp, OvertimeEnd };

// An error of the sound channel, which names the file, with the cue the sound
// is for, as the setup dialog names it: "<error>（报警提示音）".
inline QString CueSoundError(const QString& error, CueSound which) {
  const char* names[] = {QT_TRANSLATE_NOOP("CueSound", "报警提示音"), QT_TRANSLATE_NOOP("CueSound", "时间到提示音"),
                         QT_TRANSLATE_NOOP("CueSound", "超时结束提示音")};
  return QCoreApplication::translate("CueSound", "%1（%2）")
      .arg(error, QCoreApplication::translate("CueSound", names[static_cast<int>(which)]));
}
