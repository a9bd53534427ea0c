#pragma once

#include "engine/core/Vec3.h"

namespace tam {

// Component-wise shifts of positions; integer amounts convert to floating point.
struct Vector3Ext {
    static Vec3 MoveBy(Vec3 src, float x, float y, float z) {
        return {src.x + x, src.y + y, src.z + z};
    }
    static Vec3 MoveBy(Vec3 src, Vec3 dest) { return src + dest; }
};

}  // namespace tam
