#include "backend/sdl/OpaqueCore.h"

#include <algorithm>

namespace tam {

OpaqueCore::OpaqueCore(int width, int height, Uint32 alphaMask)
    : width_(width),
      height_(height),
      alphaMask_(alphaMask),
      looked_(width * height >= kLeastArea) {}

// A pixel short of opaque puts the core's edge past it: inside by one more than its distance
// to the nearest edge. Rows and columns within the inset found so far cannot move it.
void OpaqueCore::addRows(const void* pixels, int firstRow, int rowCount) {
    if (!looked_ || alphaMask_ == 0) {
        return;
    }
    const auto* rows = static_cast<const Uint32*>(pixels);
    for (int r = 0; r < rowCount; ++r) {
        const int y = firstRow + r;
        const int fromEdge = std::min(y, height_ - 1 - y);
        const Uint32* row = rows + static_cast<long>(r) * width_;
        for (int x = inset_; fromEdge >= inset_ && x < width_ - inset_; ++x) {
            if ((row[x] & alphaMask_) != alphaMask_) {
                inset_ = std::max(inset_, std::min({x, width_ - 1 - x, fromEdge}) + 1);
            }
        }
    }
}

int OpaqueCore::insetOf(const SDL_Surface& raster) {
    if (raster.format->BytesPerPixel != 4 || SDL_MUSTLOCK(&raster) ||
        raster.pitch != raster.w * 4) {
        return -1;
    }
    OpaqueCore core(raster.w, raster.h, raster.format->Amask);
    core.addRows(raster.pixels, 0, raster.h);
    return core.inset();
}

}  // namespace tam
