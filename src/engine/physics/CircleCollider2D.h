#pragma once

#include <string_view>

#include "engine/physics/Collider2D.h"

namespace tam {

// A circle of `radius` (local units, scaled by the larger of the object's x and y scales).
class CircleCollider2D : public Collider2D {
  public:
    TAM_COMPONENT(CircleCollider2D)
    float radius = 0.5f;

    bool containsPoint(Vec2 world) const override;
    bool overlapsCircle(Vec2 centre, float otherRadius) const override;
    Bounds bounds() const override;

  private:
    float worldRadius() const;
};

}  // namespace tam
