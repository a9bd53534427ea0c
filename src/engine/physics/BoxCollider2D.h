#pragma once

#include <string_view>

#include "engine/physics/Collider2D.h"

namespace tam {

// A rectangle of `size` (local units) around the object's position plus `offset`, turned and
// scaled with the object.
class BoxCollider2D : public Collider2D {
  public:
    TAM_COMPONENT(BoxCollider2D)
    Vec2 size{1, 1};

    bool containsPoint(Vec2 world) const override;
    bool overlapsCircle(Vec2 centre, float radius) const override;
    Bounds bounds() const override;

  private:
    // The point in the box's own frame, relative to its centre, in world units.
    Vec2 toBoxFrame(Vec2 world) const;
    Vec2 halfExtent() const;
};

}  // namespace tam
