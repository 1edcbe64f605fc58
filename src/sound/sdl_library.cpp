#include "sound/sdl_library.h"

#include <dlfcn.h>

namespace {

struct Opening {
  SdlLibrary library;
  bool open = false;
  QString error;
};

Opening Load() {
  Opening o;
  // The mixer brings SDL itself in; both stay for the program's life (SDL's
  // threads may outlive any one use).
  void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  void* sdl = mixer ? dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!mixer || !sdl) {
    o.error = QStringLiteral("声音库无法加载：%1").arg(QString::fromLocal8Bit(dlerror()));
    return o;
  }
  bool all = true;
  auto find = [&](auto& pointer, const char* name) {
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(name[0] == 'M' ? mixer : sdl, name));
    if (!pointer && all) {
      all = false;
      o.error = QStringLiteral("声音库缺少 %1").arg(QLatin1String(name));
    }
  };
#define JSQ_SDL_FIND(name) find(o.library.name, #name);
  JSQ_SDL_FUNCTIONS(JSQ_SDL_FIND)
#undef JSQ_SDL_FIND
  o.open = all;
  return o;
}

Opening& Once() {
  static Opening opening = Load();
  return opening;
}

bool tried = false;

}  // namespace

const SdlLibrary* SdlLibrary::Open(QString& error) {
  tried = true;
  const Opening& o = Once();
  if (!o.open) error = o.error;
  return o.open ? &o.library : nullptr;
}

const SdlLibrary* SdlLibrary::IfOpen() {
  if (!tried) return nullptr;
  const Opening& o = Once();
  return o.open ? &o.library : nullptr;
}
