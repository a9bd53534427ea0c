#pragma once

#include <SDL.h>

namespace tam {

// Brings a freshly rasterised picture into the pixel format its texture holds, at start-up
// speed. The SVG rasteriser gives its bytes in one order and the window wants the red and blue
// channels the other way round: the pair of formats a window's pictures take differ at most in
// where those two channels sit and in whether the fourth byte is alpha, so one pass of a few
// bit operations a pixel converts them, where SDL's general conversion takes several times as
// long. Other pairs of formats go through SDL, with the same bytes as a result.
class RasterFormat {
  public:
    // Whether every pixel is opaque, but for the last row and column, which a rounded size
    // covers only in part: those need only be nearly so (or not at all clear). Such a picture
    // can be drawn without blending once `converted` has made it opaque.
    static bool nearlyOpaque(const SDL_Surface& surface);
    // `surface` in `format`, each pixel's alpha made full when `opaque` (a format without alpha
    // holds zero in that byte, as SDL's conversion gives); none when out of memory. Takes
    // `surface`: the result may hold its pixels, reordered where they are (no second copy of a
    // full-window picture to allocate and fill), and then owns it. Free it with `release`.
    static SDL_Surface* converted(SDL_Surface* surface, Uint32 format, bool opaque);
    // Frees a surface that `converted` gave, and the one whose pixels it holds; any other
    // surface as SDL_FreeSurface does.
    static void release(SDL_Surface* surface);

    // A picture whose rounded size leaves its edge this transparent still counts as opaque.
    static constexpr Uint8 kNearlyOpaque = 250;
};

}  // namespace tam
