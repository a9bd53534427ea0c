#include "backend/sdl/OffscreenScreenshots.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace tam {

OffscreenScreenshots::OffscreenScreenshots(Engine& engine) : engine_(engine) {}

OffscreenTarget* OffscreenScreenshots::target() {
    const Vec2 screen = engine_.screenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    if (!target_ || target_->width() != width || target_->height() != height) {
        target_.reset();  // the old renderer's textures go before the new one starts
        target_ = std::make_unique<OffscreenTarget>(width, height, engine_.resources());
    }
    return target_->valid() ? target_.get() : nullptr;
}

bool OffscreenScreenshots::screenshot(const std::string& pngFile) {
    if (!libraries_.ok()) {
        Log::error("cannot draw the screenshot " + pngFile + " (" + libraries_.error() + ")");
        return false;
    }
    OffscreenTarget* offscreen = target();
    if (!offscreen) {
        return false;
    }
    offscreen->render(engine_);
    return offscreen->savePng(pngFile);
}

}  // namespace tam
