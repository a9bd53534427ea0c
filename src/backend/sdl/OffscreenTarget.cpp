/*
 * Draws the game's frames into a surface in main memory through SDL's software renderer, and gives
 * the result out as a PNG file or as single pixels. The constructor builds surface, renderer and
 * scene in that order, each on the one before. When the surface or the renderer cannot be made,
 * the scene stays null and render draws nothing.
 */
#include "backend/sdl/OffscreenTarget.h"

#include <algorithm>

#include "backend/sdl/PngFile.h"
#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {

OffscreenTarget::OffscreenTarget(int width, int height, const Resources& resources)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::error(std::string("cannot draw offscreen (") + SDL_GetError() + ")");
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, resources);
}

OffscreenTarget::~OffscreenTarget() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    // Freed after the renderer that draws into it; SDL ignores a null surface.
    SDL_FreeSurface(surface_);
}

void OffscreenTarget::render(Engine& engine) {
    if (!scene_) {
        return;
    }
    scene_->draw(engine);
    // SDL may hold draw commands back in a batch; the surface is complete for savePng and pixel
    // only once they are flushed.
    SDL_RenderFlush(renderer_);
}

bool OffscreenTarget::savePng(const std::string& path) const {
    return PngFile::write(surface_, path);
}

Color OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // The pitch counts bytes, so the row is found through a byte pointer before x counts in 4-byte
    // pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(value, surface_->format, &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace tam
