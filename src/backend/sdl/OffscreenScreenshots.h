#pragma once

#include <memory>
#include <string>

#include "backend/sdl/OffscreenTarget.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/core/FrameHooks.h"

namespace tam {

class Engine;

// Screenshots for the headless mode: nothing is drawn frame by frame, and a screenshot draws
// the current engine's frame offscreen at its screen size, with no display, and writes a PNG.
class OffscreenScreenshots : public FrameHooks {
  public:
    bool drawsPictures() const override { return true; }
    bool screenshot(const std::string& pngFile) override;

  private:
    OffscreenTarget* target(Engine& engine);

    SdlLibraries libraries_{0};
    std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace tam
