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

    // The collider covering the point with the lowest depth (z); the earlier added on a tie.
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
