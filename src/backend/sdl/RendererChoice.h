#pragma once

#include <string>

#include "engine/startup/CommandLine.h"

namespace tam {

// Which renderer draws the window. OpenGL on a graphics card is the fastest; but where the
// only OpenGL is a software one (a school computer without a graphics card, a virtual
// machine), it spends most of each frame in its shader code, and SDL's own software renderer
// drawing straight into the window's framebuffer is many times cheaper and starts sooner. The
// choice is made from what the machine shows, without making a GL context to ask it: that
// alone costs tens of milliseconds, and a software GL calls itself accelerated anyway.
class RendererChoice {
  public:
    struct Machine {
        bool softwareGlAsked = false;  // LIBGL_ALWAYS_SOFTWARE: OpenGL would be Mesa's software one
        bool renderNode = false;       // a graphics card's render node (/dev/dri/renderD*)
    };
    struct Choice {
        bool software = false;
        std::string reason;  // for the log: why this renderer
    };

    static Choice decide(RendererKind asked, const Machine& machine);
    // What this machine shows: its environment, and the render nodes in `driFolder`.
    static Machine look(const std::string& driFolder = "/dev/dri");
};

}  // namespace tam
