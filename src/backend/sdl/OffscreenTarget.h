#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backend/sdl/SceneRenderer.h"
#include "engine/core/Color.h"

namespace tam {

class Engine;
class Resources;

// A picture in memory drawn by the software renderer with the window's drawing code: the
// headless mode's screenshots and the renderer's tests need no display.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height, const Resources& resources);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool valid() const { return scene_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the engine's current frame; the engine's screen size should be this target's.
    void render(Engine& engine);
    // False, with an error line, when the file cannot be written.
    bool savePng(const std::string& path) const;
    // The colour at a pixel counted from the top-left, alpha 1.
    Color pixel(int x, int y) const;

    SceneRenderer& scene() { return *scene_; }

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace tam
