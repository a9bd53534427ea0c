#pragma once

#include <SDL.h>

namespace tam {

// How far inside its edges a picture is opaque at every pixel: drawn unturned at its own size
// and full strength, it hides whatever lies under that inner rectangle (a cloud or a spark that
// passes behind the board). Worked out from the raster's rows as they are read; small pictures,
// which hide little, are not looked at.
class OpaqueCore {
  public:
    OpaqueCore(int width, int height, Uint32 alphaMask);
    // Rows from `firstRow` on, packed 4-byte pixels.
    void addRows(const void* pixels, int firstRow, int rowCount);
    // Every pixel this many or more pixels inside the edges is opaque; -1: none is known to be.
    int inset() const { return looked_ ? inset_ : -1; }

    static int insetOf(const SDL_Surface& raster);
    static constexpr int kLeastArea = 128 * 128;

  private:
    int width_;
    int height_;
    Uint32 alphaMask_;
    bool looked_;
    int inset_ = 0;
};

}  // namespace tam
