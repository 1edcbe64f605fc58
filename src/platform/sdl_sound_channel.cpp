#include "platform/sdl_sound_channel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <atomic>

namespace {

// The channel whose sound is playing: SDL's finished callback carries no
// pointer of its own. The program has one channel.
std::atomic<SdlSoundChannel*> playing{nullptr};

}  // namespace

SdlSoundChannel::SdlSoundChannel(QStringList baseDirs)
    : baseDirs_(std::move(baseDirs)), context_(std::make_unique<QObject>()) {}

SdlSoundChannel::~SdlSoundChannel() {
  Close();
  Mix_Quit();
  // The audio thread is gone: no callback can still name this channel.
  SdlSoundChannel* self = this;
  playing.compare_exchange_strong(self, nullptr);
}

bool SdlSoundChannel::OpenDevice(QString& error) {
  if (audioOpen_) return true;
  auto open = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  // SDL would otherwise take over SIGINT and SIGTERM, and the program would
  // no longer end when asked to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Mix_Init(MIX_INIT_MID);
  if (!open()) {
    // No usable sound device: keep going silently so cues and file checks
    // still work. The override beats a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!open()) {
      error = QString::fromUtf8(SDL_GetError());
      return false;
    }
  }
  audioOpen_ = true;
  return true;
}

void SdlSoundChannel::CloseDevice() {
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  if (!audioOpen_) return;
  Mix_HookMusicFinished(nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen_ = false;
}

int SdlSoundChannel::TypeOf(const QString& path) {
  // As the sound system does for a file named by path: the name's ending
  // says the format, and only an unknown ending lets it guess.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"wav") return MUS_WAV;
  if (suffix == u"mid" || suffix == u"midi" || suffix == u"rmi") return MUS_MID;
  return MUS_NONE;
}

Mix_Music* SdlSoundChannel::Load() const {
  SDL_RWops* source = SDL_RWFromConstMem(bytes_.constData(), static_cast<int>(bytes_.size()));
  return Mix_LoadMUSType_RW(source, static_cast<Mix_MusicType>(type_), 1);
}

QString SdlSoundChannel::Resolve(const QString& path) const {
  if (path.isEmpty() || QFileInfo(path).isAbsolute() || baseDirs_.isEmpty()) return path;
  for (const QString& base : baseDirs_)
    if (QFileInfo::exists(QDir(base).filePath(path))) return QDir(base).filePath(path);
  return QDir(baseDirs_.front()).filePath(path);  // named in the error
}

void SdlSoundChannel::Close() {
  CloseDevice();
  bytes_.clear();
  opened_ = false;
}

bool SdlSoundChannel::Open(const QString& path, QString& error) {
  Close();
  QFile file(Resolve(path));
  const QFileInfo info(file.fileName());
  auto refuse = [&](const QString& why) {
    error = why.isEmpty() ? QStringLiteral("Couldn't open '%1'").arg(file.fileName())
                          : QStringLiteral("Couldn't open '%1': %2").arg(file.fileName(), why);
    return false;
  };
  // A device or a pipe could be read for ever, a huge file fill the memory.
  if (info.exists() && !info.isFile()) return refuse(QStringLiteral("不是普通文件"));
  if (info.size() > kMaxSoundBytes) return refuse(QStringLiteral("大于 %1 MiB").arg(kMaxSoundBytes >> 20));
  if (!file.open(QIODevice::ReadOnly)) return refuse(QString());
  bytes_ = file.read(kMaxSoundBytes + 1);
  if (bytes_.size() > kMaxSoundBytes) {
    bytes_.clear();
    return refuse(QStringLiteral("大于 %1 MiB").arg(kMaxSoundBytes >> 20));
  }
  // The sound system decodes only with a device open: check the file now,
  // then let the device go until the sound is played.
  if (!OpenDevice(error)) return false;
  type_ = TypeOf(path);
  Mix_Music* check = Load();
  // The sound system's text, then the file it is about.
  if (!check) error = QStringLiteral("%1: %2").arg(QString::fromUtf8(Mix_GetError()), file.fileName());
  else Mix_FreeMusic(check);
  CloseDevice();
  opened_ = check != nullptr;
  if (!opened_) bytes_.clear();
  return opened_;
}

void SdlSoundChannel::Play() {
  if (!opened_ || IsSounding()) return;
  QString error;
  if (!OpenDevice(error)) return;  // a failed play is ignored
  if (!music_) music_ = Load();
  if (!music_) return;
  playing = this;
  Mix_HookMusicFinished(&SdlSoundChannel::FinishedOnAudioThread);
  Mix_PlayMusic(music_, 0);
}

void SdlSoundChannel::FinishedOnAudioThread() {
  // Inside the sound system's lock: only hand the news on.
  if (SdlSoundChannel* channel = playing.load())
    QMetaObject::invokeMethod(channel->context_.get(), [channel] { channel->SoundFinished(); }, Qt::QueuedConnection);
}

void SdlSoundChannel::SoundFinished() {
  if (IsSounding()) return;  // played again meanwhile
  CloseDevice();
}

bool SdlSoundChannel::IsSounding() const { return music_ && Mix_PlayingMusic(); }
