#pragma once

#include <SDL.h>

namespace tam {

// The part of a 4-byte raster that is not clear: the clear margins of a piece or of a rendered
// text are often half of it, and a texture need not hold them.
class ShownPart {
  public:
    // That part with `margin` clear pixels around it, within the raster; all of it when it has
    // no alpha channel, or nothing to show.
    static SDL_Rect of(const SDL_Surface& raster, int margin);
    // A texture of `part` of a 4-byte raster (all of it: the raster's own texture); none if
    // the renderer cannot make one.
    static SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface& raster,
                                  const SDL_Rect& part);
};

}  // namespace tam
