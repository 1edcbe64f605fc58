/*
 * Gives SdlLibrary its FindIn, which applies JSQ_FIND_IN to each function named in
 * JSQ_SDL_FUNCTIONS.
 */
#include "sound/sdl_library.h"

bool SdlLibrary::FindIn(SharedLibrary& library) { return true JSQ_SDL_FUNCTIONS(JSQ_FIND_IN); }
