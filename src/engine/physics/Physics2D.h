#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace tam {

class Collider2D;
class Body2D;

// The 2D physics world: the colliders and bodies that are enabled on active objects.
class Physics2D {
  public:
    Vec2 gravity{0, -9.81f};

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Body2D& body);
    void remove(Body2D& body);

    // Of the colliders covering the point, the one whose object is drawn in front (DrawOrder).
    Collider2D* overlapPoint(Vec2 world) const;
    // Every collider touching the circle whose object's layer is in the mask.
    std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius,
                                              unsigned layerMask = ~0u) const;
    void step(float dt);
    void clear();

  private:
    std::vector<Collider2D*> colliders_;
    std::vector<Body2D*> bodies_;
};

}  // namespace tam
