#include "backend/sdl/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace tam {

SdlLibraries::SdlLibraries(Uint32 subsystems) {
    // Asked for no subsystem, SDL is left alone: starting it at all also starts its desktop
    // bus connection, which drawing in memory does not need.
    if (subsystems != 0 && SDL_InitSubSystem(subsystems) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystems_ = subsystems;
    if (TTF_Init() != 0) {
        error_ = TTF_GetError();
        return;
    }
    fonts_ = true;
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    if (fonts_) {
        TTF_Quit();
    }
    if (subsystems_ != 0) {
        SDL_QuitSubSystem(subsystems_);
    }
}

}  // namespace tam
