#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

// Shared constant vectors. Vector2Zero is a three-component vector made from the plane's zero;
// the motion paths hand it out, reduced to two components, as the empty step.
struct Defines {
    static constexpr Vec3 Vector3Zero{0, 0, 0};
    static constexpr Vec3 Vector2Zero = Vec3(Vec2{});
};

}  // namespace tam
