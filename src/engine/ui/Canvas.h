#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

class SceneObject;

// The root of a screen-space canvas. Positions below it are canvas units from the screen
// centre (y up); a CanvasScaler on the same object turns them into pixels.
class Canvas final : public Component {
  public:
    TAM_COMPONENT(Canvas)

    int sortingOrder = 0;

    // The canvas an object belongs to, or none for a world object.
    static Canvas* of(const SceneObject& object);
    float scale() const;
    Vec2 toScreen(Vec3 canvasPosition) const;
    Vec2 fromScreen(Vec2 pixels) const;
    // Where an object of this canvas sits on the screen, in pixels (origin bottom-left).
    Vec2 screenPosition(const SceneObject& object) const;
};

}  // namespace tam
