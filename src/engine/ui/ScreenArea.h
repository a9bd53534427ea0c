#pragma once

#include <optional>

#include "engine/core/Vec2.h"

namespace tam {

class SceneObject;

// Where an object covers the screen, in the engine's pixels (origin bottom-left): the touch area
// of a control, else the box of its picture or label on a canvas; for a world object the box of
// its collider, else of its picture turned with it, as the main camera shows it.
struct ScreenArea {
    Vec2 low;
    Vec2 high;

    Vec2 centre() const { return (low + high) * 0.5f; }

    // None for an object with nothing to measure, or a world object without a main camera.
    static std::optional<ScreenArea> of(const SceneObject& object);
};

}  // namespace tam
