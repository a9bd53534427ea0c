#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace tam {

// What a backend does in the engine's frame: gather input before the touch step and draw after
// the GUI pass. The headless backend does nothing in either.
class FrameHooks {
  public:
    virtual ~FrameHooks() = default;
    virtual void pollEvents() {}
    virtual void draw() {}
    // Whether this backend can draw pictures at all.
    virtual bool drawsPictures() const { return false; }
    // Writes a PNG of the current frame; false (with an error line where it can draw) when no
    // picture was written.
    virtual bool screenshot(const std::string& /*pngFile*/) { return false; }
    // A script has given the engine a new screen size; a window follows it.
    virtual void resizeScreen(Vec2 /*pixels*/) {}
};

}  // namespace tam
