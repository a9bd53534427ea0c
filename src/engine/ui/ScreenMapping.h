#pragma once

#include "engine/core/Vec2.h"

namespace tam {

// Maps a drawing space onto the screen: the world seen by the camera, or a canvas. Both are
// a uniform scale about the screen centre. Pixels here are the drawing target's, origin
// top-left, y down; the engine's screen positions have their origin bottom-left.
struct ScreenMapping {
    Vec2 origin;  // the point of the space shown at the centre of the screen
    float pixelsPerUnit = 1;
    Vec2 screen{1024, 768};  // target size in pixels

    Vec2 toPixels(Vec2 p) const {
        return {screen.x / 2 + (p.x - origin.x) * pixelsPerUnit,
                screen.y / 2 - (p.y - origin.y) * pixelsPerUnit};
    }
};

}  // namespace tam
