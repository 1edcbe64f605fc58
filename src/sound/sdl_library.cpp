#include "sound/sdl_library.h"

namespace {
bool tried = false;
}  // namespace

bool SdlLibrary::FindIn(SharedLibrary& library) { return true JSQ_SDL_FUNCTIONS(JSQ_FIND_IN); }

const SdlLibrary* SdlLibrary::Open(QString& error) {
  tried = true;
  return OpenOnce<SdlLibrary>(error);
}

const SdlLibrary* SdlLibrary::IfOpen() {
  QString unused;
  return tried ? OpenOnce<SdlLibrary>(unused) : nullptr;
}
