#pragma once

#include "engine/core/Vec2.h"

namespace tam {

// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(Rect a, Rect b) = default;
};

}  // namespace tam
