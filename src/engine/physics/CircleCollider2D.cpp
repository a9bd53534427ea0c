/*
 * Answers the collider queries by comparing distances between centres with a radius in world
 * units; touching exactly counts as overlap.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace tam {

float CircleCollider2D::worldRadius() const {
    const Vec3 s = node().lossyScale();
    // Radius 0.5 with scale (2, -3) gives 1.5: the shape stays a circle under uneven scale, and
    // mirroring cannot make it negative.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::containsPoint(Vec2 world) const {
    return (world - worldCentre()).length() <= worldRadius();
}

bool CircleCollider2D::overlapsCircle(Vec2 centre, float otherRadius) const {
    return (centre - worldCentre()).length() <= worldRadius() + otherRadius;
}

Collider2D::Bounds CircleCollider2D::bounds() const {
    const float r = worldRadius();
    const Vec2 c = worldCentre();
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

}  // namespace tam
