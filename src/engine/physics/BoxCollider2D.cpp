/*
 * Tests points and circles by turning them into the box's own frame, where the box is axis-aligned
 * and half extents are enough. Bounds go the other way, turning corners out into the world.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace tam {
namespace {

Vec2 turn(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

Vec2 BoxCollider2D::halfExtent() const {
    const Vec3 s = node().lossyScale();
    // A mirrored object has a negative scale; without abs the extents would turn negative and
    // std::clamp would get its limits reversed.
    return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2};
}

Vec2 BoxCollider2D::toBoxFrame(Vec2 world) const {
    return turn(world - worldCentre(), -node().rotation().z);
}

bool BoxCollider2D::containsPoint(Vec2 world) const {
    const Vec2 p = toBoxFrame(world);
    const Vec2 h = halfExtent();
    return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y;
}

bool BoxCollider2D::overlapsCircle(Vec2 centre, float radius) const {
    const Vec2 p = toBoxFrame(centre);
    const Vec2 h = halfExtent();
    // A centre inside the box is its own nearest point, giving distance 0.
    const Vec2 nearest{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y)};
    return (p - nearest).length() <= radius;
}

Collider2D::Bounds BoxCollider2D::bounds() const {
    const Vec2 h = halfExtent();
    const float angle = node().rotation().z;
    const Vec2 a = turn({h.x, h.y}, angle);
    const Vec2 b = turn({h.x, -h.y}, angle);
    // The other two corners are negatives of these. Half extents (1, 1) at 45 degrees give about
    // (0, 1.41) and (1.41, 0), so e is 1.41 both ways.
    const Vec2 e{std::max(std::abs(a.x), std::abs(b.x)), std::max(std::abs(a.y), std::abs(b.y))};
    const Vec2 c = worldCentre();
    return {c - e, c + e};
}

}  // namespace tam
