/*
 * Hands text and addresses to SDL, turning its zero for success into true.
 */
#include "backend/sdl/SdlPlatformActions.h"

#include <SDL.h>

namespace tam {

bool SdlPlatformActions::copyText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlPlatformActions::launch(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace tam
