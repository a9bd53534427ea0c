/*
 * Finds the smallest box around a raster's pixels that are not fully transparent, and makes a
 * texture of just that box. The rectangle from of is meant to be passed to textureOf, which relies
 * on it lying within the raster.
 */
#include "backend/sdl/ShownPart.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tam {

SDL_Rect ShownPart::of(const SDL_Surface& raster, int margin) {
    const SDL_Rect whole{0, 0, raster.w, raster.h};
    const Uint32 alpha = raster.format->Amask;
    // Pixels are read below as 32-bit values straight from memory, so a raster of another depth,
    // without alpha, or needing a lock first is kept whole.
    if (raster.format->BytesPerPixel != 4 || alpha == 0 || SDL_MUSTLOCK(&raster)) {
        return whole;
    }
    const auto shows = [alpha](Uint32 pixel) { return (pixel & alpha) != 0; };
    int left = raster.w;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < raster.h; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be longer than its pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(raster.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * raster.pitch);
        const Uint32* first = std::find_if(row, row + raster.w, shows);
        if (first == row + raster.w) {
            continue;
        }
        const auto last = std::find_if(std::make_reverse_iterator(row + raster.w),
                                       std::make_reverse_iterator(row), shows);
        // In a row showing pixels 3 to 6, first is at 3 and last.base() one past the end at 7, so
        // right is 6 and the width 6 - 3 + 1 = 4.
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, static_cast<int>(last.base() - row) - 1);
        top = top < 0 ? y : top;
        bottom = y;
    }
    if (right < 0) {
        return whole;
    }
    const SDL_Rect shown{left - margin, top - margin, right - left + 1 + 2 * margin,
                         bottom - top + 1 + 2 * margin};
    SDL_Rect kept = whole;
    SDL_IntersectRect(&shown, &whole, &kept);
    return kept;
}

SDL_Texture* ShownPart::textureOf(SDL_Renderer* renderer, SDL_Surface& raster,
                                  const SDL_Rect& part) {
    if (part.w == raster.w && part.h == raster.h) {
        return SDL_CreateTextureFromSurface(renderer, &raster);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, raster.format->format,
                                             SDL_TEXTUREACCESS_STATIC, part.w, part.h);
    // Starts at the part's top-left pixel; passing the raster's full pitch below makes SDL skip
    // the rest of each row.
    const auto* first = static_cast<const Uint8*>(raster.pixels) +
                        static_cast<std::ptrdiff_t>(part.y) * raster.pitch + part.x * 4;
    if (texture && SDL_UpdateTexture(texture, nullptr, first, raster.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace tam
