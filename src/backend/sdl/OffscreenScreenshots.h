#pragma once

#include <memory>
#include <string>

#include "backend/sdl/OffscreenTarget.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/FrameHooks.h"

namespace tam {

class Engine;

// The headless mode's frame hooks: nothing is drawn frame by frame, and a screenshot draws the
// current frame offscreen at the engine's screen size, with no display, and writes a PNG.
class OffscreenScreenshots : public FrameHooks {
  public:
    explicit OffscreenScreenshots(Engine& engine);

    bool screenshot(const std::string& pngFile) override;

  private:
    OffscreenTarget* target();

    Engine& engine_;
    SdlLibraries libraries_{0};
    std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace tam
