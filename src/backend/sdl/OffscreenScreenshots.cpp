/*
 * Turns a screenshot request into one offscreen render and a PNG, keeping the target between
 * requests so that it is rebuilt only when the screen size changes.
 */
#include "backend/sdl/OffscreenScreenshots.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {

OffscreenTarget* OffscreenScreenshots::target(Engine& engine) {
    const Vec2 screen = engine.screenSize();
    // Rounded to whole pixels, so 1279.6 gives 1280 and smaller drifts keep the target.
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    if (!target_ || target_->width() != width || target_->height() != height) {
        target_.reset();  // the old renderer's textures go before the new one starts
        target_ = std::make_unique<OffscreenTarget>(width, height, engine.resources());
    }
    // Still owned by target_: the pointer dies when a later call finds another size.
    return target_->valid() ? target_.get() : nullptr;
}

bool OffscreenScreenshots::screenshot(const std::string& pngFile) {
    if (!libraries_.ok()) {
        Log::error("cannot draw the screenshot " + pngFile + " (" + libraries_.error() + ")");
        return false;
    }
    Engine& engine = Engine::current();
    OffscreenTarget* offscreen = target(engine);
    if (!offscreen) {
        return false;
    }
    // Must come before savePng, since a reused target has been drawn on by earlier screenshots.
    offscreen->render(engine);
    return offscreen->savePng(pngFile);
}

}  // namespace tam
