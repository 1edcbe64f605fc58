#include "sound/sdl_sound_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <atomic>

#include "sound/sdl_library.h"
#include "sound/wave_check.h"

namespace {

// The channel whose sound is playing: SDL's finished callback carries no
// pointer of its own. The program has one channel.
std::atomic<SdlSoundChannel*> playing{nullptr};

// Enough to decode a file for its check; small, so the silent device goes
// quickly.
constexpr int kCheckBufferSamples = 512;

bool PipeWireRunning() {
  const QByteArray runtime =
      qEnvironmentVariableIsSet("PIPEWIRE_RUNTIME_DIR") ? qgetenv("PIPEWIRE_RUNTIME_DIR") : qgetenv("XDG_RUNTIME_DIR");
  const QByteArray remote = qEnvironmentVariableIsSet("PIPEWIRE_REMOTE") ? qgetenv("PIPEWIRE_REMOTE") : "pipewire-0";
  if (runtime.isEmpty()) return false;
  const QFileInfo socket(QDir(QFile::decodeName(runtime)).filePath(QFile::decodeName(remote)));
  return socket.exists() && !socket.isFile() && !socket.isDir();
}

}  // namespace

SdlSoundChannel::SdlSoundChannel(QStringList baseDirs)
    : baseDirs_(std::move(baseDirs)), context_(std::make_unique<QObject>()) {}

SdlSoundChannel::~SdlSoundChannel() {
  held_ = false;
  Close();
  CloseDeviceLater();
  WaitForClose();
  if (const SdlLibrary* sdl = SdlLibrary::IfOpen()) sdl->Mix_Quit();
  // The audio thread is gone: no callback can still name this channel.
  SdlSoundChannel* self = this;
  playing.compare_exchange_strong(self, nullptr);
}

QByteArray SdlSoundChannel::PreferredDriver(const QByteArray& namedDriver, bool pipeWireRunning) {
  return namedDriver.isEmpty() && pipeWireRunning ? QByteArrayLiteral("pipewire") : QByteArray();
}

bool SdlSoundChannel::OpenDevice(Device kind, QString& error) {
  if (device_ == kind) return true;
  if (device_ != Device::Closed) CloseDeviceLater();
  WaitForClose();
  const SdlLibrary* sdl = SdlLibrary::Open(error);
  if (!sdl) return false;
  // SDL would otherwise take over SIGINT and SIGTERM, and the program would
  // no longer end when asked to.
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->Mix_Init(MIX_INIT_MID);
  auto open = [kind, sdl] {
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int samples = kind == Device::Real ? kBufferSamples : kCheckBufferSamples;
    if (sdl->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, samples) == 0) return true;
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  // The driver is chosen afresh at each opening: a sound server restarted or
  // a headset plugged back in is found at the next cue.
  bool opened = false;
  if (kind == Device::Silent) {
    sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    opened = open();
  } else {
    const QByteArray preferred = PreferredDriver(qgetenv("SDL_AUDIODRIVER"), PipeWireRunning());
    if (!preferred.isEmpty()) {
      sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, preferred.constData(), SDL_HINT_OVERRIDE);
      opened = open();
      sdl->SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened) opened = open();
  }
  if (!opened) error = QString::fromUtf8(sdl->SDL_GetError());
  sdl->SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (opened) device_ = kind;
  return opened;
}

void SdlSoundChannel::Retire() {
  if (!music_) return;
  const SdlLibrary* sdl = SdlLibrary::IfOpen();  // open: there is a sound
  // Halted now, freed by the closing thread: freeing a sound that has played
  // takes milliseconds, which a cue must not wait for.
  sdl->Mix_HaltMusic();
  retired_.push_back(music_);
  music_ = nullptr;
}

void SdlSoundChannel::CloseDeviceLater() {
  Retire();
  if (device_ == Device::Closed) return;
  const SdlLibrary* sdl = SdlLibrary::IfOpen();  // open: a device is
  sdl->Mix_HookMusicFinished(nullptr);
  WaitForClose();
  closer_ = std::thread([sdl, retired = std::exchange(retired_, {})] {
    for (Mix_Music* music : retired) sdl->Mix_FreeMusic(music);
    sdl->Mix_CloseAudio();
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
  device_ = Device::Closed;
}

void SdlSoundChannel::WaitForClose() {
  if (closer_.joinable()) closer_.join();
}

void SdlSoundChannel::LetGoIfIdle() {
  if (!held_ && !IsSounding()) CloseDeviceLater();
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
  const SdlLibrary* sdl = SdlLibrary::IfOpen();  // open: a device is
  SDL_RWops* source = sdl->SDL_RWFromConstMem(bytes_.constData(), static_cast<int>(bytes_.size()));
  return sdl->Mix_LoadMUSType_RW(source, static_cast<Mix_MusicType>(type_), 1);
}

QString SdlSoundChannel::Resolve(const QString& path) const {
  if (path.isEmpty() || QFileInfo(path).isAbsolute() || baseDirs_.isEmpty()) return path;
  for (const QString& base : baseDirs_)
    if (QFileInfo::exists(QDir(base).filePath(path))) return QDir(base).filePath(path);
  return QDir(baseDirs_.front()).filePath(path);  // named in the error
}

void SdlSoundChannel::Close() {
  Retire();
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
  if (info.exists() && !info.isFile()) return refuse(QCoreApplication::translate("Sound", "不是普通文件"));
  if (info.size() > kMaxSoundBytes)
    return refuse(QCoreApplication::translate("Sound", "大于 %1 MiB").arg(kMaxSoundBytes >> 20));
  if (!file.open(QIODevice::ReadOnly)) return refuse(QString());
  // As much as the file holds, and one byte more to see it has not grown
  // past the bound: a read of the bound itself would fill 64 MiB each time.
  bytes_ = file.read(std::min(info.size(), kMaxSoundBytes) + 1);
  if (bytes_.size() > kMaxSoundBytes) {
    bytes_.clear();
    return refuse(QCoreApplication::translate("Sound", "大于 %1 MiB").arg(kMaxSoundBytes >> 20));
  }
  type_ = TypeOf(path);
  // A plain WAVE needs no decoding to be checked: the sound library and the
  // device wait until a cue is near.
  if (type_ == MUS_WAV && IsPlainWave(bytes_)) return opened_ = true;
  // The sound system decodes only with a device open: the one at hand, else
  // the real one, else the silent one, which is good for checks.
  QString deviceError;
  if (device_ == Device::Closed && !OpenDevice(Device::Real, deviceError) && !OpenDevice(Device::Silent, error)) {
    bytes_.clear();
    return false;
  }
  const SdlLibrary* sdl = SdlLibrary::IfOpen();
  Mix_Music* check = Load();
  // The sound system's text, then the file it is about.
  if (!check)
    error = QStringLiteral("%1: %2").arg(QString::fromUtf8(sdl->SDL_GetError()), file.fileName());
  else
    sdl->Mix_FreeMusic(check);
  if (device_ == Device::Silent) CloseDeviceLater();
  LetGoIfIdle();
  opened_ = check != nullptr;
  if (!opened_) bytes_.clear();
  return opened_;
}

bool SdlSoundChannel::Play(QString& error) {
  if (!opened_ || IsSounding()) return true;
  if (!OpenDevice(Device::Real, error)) return false;
  if (!music_) music_ = Load();
  if (!music_) return true;  // checked when opened: nothing new to say
  const SdlLibrary* sdl = SdlLibrary::IfOpen();
  playing = this;
  sdl->Mix_HookMusicFinished(&SdlSoundChannel::FinishedOnAudioThread);
  sdl->Mix_PlayMusic(music_, 0);
  return true;
}

void SdlSoundChannel::Hold() {
  held_ = true;
  QString error;
  OpenDevice(Device::Real, error);  // a failure is for the cue's play to report
}

void SdlSoundChannel::Release() {
  held_ = false;
  LetGoIfIdle();
}

void SdlSoundChannel::FinishedOnAudioThread() {
  // Inside the sound system's lock: only hand the news on.
  if (SdlSoundChannel* channel = playing.load())
    QMetaObject::invokeMethod(
        channel->context_.get(), [channel] { channel->SoundFinished(); }, Qt::QueuedConnection);
}

void SdlSoundChannel::SoundFinished() { LetGoIfIdle(); }

bool SdlSoundChannel::IsSounding() const { return music_ && SdlLibrary::IfOpen()->Mix_PlayingMusic(); }
