#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace tam {

class Collider2D;
class Body2D;

// The 2D physics world: the colliders and bodies that are enabled on active objects. A body with
// a solid collider of its own stops at (or bounces off) the solid colliders of objects without
// a body: the ground and the walls it lands on. Bodies pass through each other.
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
    // The first of those, or none; it allocates nothing, for checks every physics step.
    Collider2D* overlapCircle(Vec2 centre, float radius, unsigned layerMask = ~0u) const;
    void step(float dt);
    void clear();

  private:
    static bool touchesCircle(const Collider2D& c, Vec2 centre, float radius, unsigned layerMask);
    // Pushes the body out of every static collider it overlaps after its step, along the axis
    // of least overlap, and takes its speed into that collider away (or turns it back).
    void resolveContacts(Body2D& body) const;

    std::vector<Collider2D*> colliders_;
    std::vector<Body2D*> bodies_;
};

}  // namespace tam
