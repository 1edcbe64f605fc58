#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QString>
#include <array>

#include "system/shared_library.h"

// The functions of SDL2 and SDL2_mixer the sound channel calls, opened when
// the first sound is needed: with the codecs and synthesizer they bring they
// are half the libraries the program loads, and take a good part of its
// start, while the first sound comes minutes later.
#define JSQ_SDL_FUNCTIONS(X) \
  X(SDL_SetHint)             \
  X(SDL_SetHintWithPriority) \
  X(SDL_ResetHint)           \
  X(SDL_InitSubSystem)       \
  X(SDL_QuitSubSystem)       \
  X(SDL_GetError)            \
  X(SDL_RWFromConstMem)      \
  X(Mix_Init)                \
  X(Mix_Quit)                \
  X(Mix_OpenAudio)           \
  X(Mix_CloseAudio)          \
  X(Mix_HaltMusic)           \
  X(Mix_FreeMusic)           \
  X(Mix_HookMusicFinished)   \
  X(Mix_LoadMUSType_RW)      \
  X(Mix_PlayMusic)           \
  X(Mix_PlayingMusic)

struct SdlLibrary : OpenedOnUse<SdlLibrary> {
#define JSQ_SDL_POINTER(name) decltype(&::name) name = nullptr;
  JSQ_SDL_FUNCTIONS(JSQ_SDL_POINTER)
#undef JSQ_SDL_POINTER

  // The mixer brings SDL itself in; both stay for the program's life (SDL's
  // threads may outlive any one use).
  static constexpr std::array<const char*, 2> kFiles{"libSDL2_mixer-2.0.so.0", "libSDL2-2.0.so.0"};
  static QString What() { return QCoreApplication::translate("Sound", "声音库"); }
  bool FindIn(SharedLibrary& library);
  // Open(): null, with the error saying why, when they cannot be opened (the
  // timer then runs without sound).
};
