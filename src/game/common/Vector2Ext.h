#pragma once

#include "engine/core/Vec2.h"

namespace tam {

// Component-wise shifts of plane vectors; integer amounts convert to floating point.
struct Vector2Ext {
    static Vec2 MoveBy(Vec2 src, float x, float y) { return {src.x + x, src.y + y}; }
};

}  // namespace tam
