#include "platform/sdl_sound_channel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

SdlSoundChannel::SdlSoundChannel(QString baseDir) : baseDir_(std::move(baseDir)) {}

SdlSoundChannel::~SdlSoundChannel() {
  Close();
  if (audioOpen_) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlSoundChannel::EnsureAudio(QString& error) {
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

QString SdlSoundChannel::Resolve(const QString& path) const {
  if (path.isEmpty() || QFileInfo(path).isAbsolute()) return path;
  return QDir(baseDir_).filePath(path);
}

void SdlSoundChannel::Close() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

bool SdlSoundChannel::Open(const QString& path, QString& error) {
  Close();
  if (!EnsureAudio(error)) return false;
  music_ = Mix_LoadMUS(QFile::encodeName(Resolve(path)).constData());
  if (!music_) {
    error = QString::fromUtf8(Mix_GetError());
    return false;
  }
  return true;
}

void SdlSoundChannel::Play() {
  if (!music_ || Mix_PlayingMusic()) return;
  Mix_PlayMusic(music_, 0);  // a failed play is ignored
}

bool SdlSoundChannel::IsSounding() const { return music_ && Mix_PlayingMusic(); }
