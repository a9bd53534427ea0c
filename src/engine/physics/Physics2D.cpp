/*
 * Keeps lists of enabled colliders and bodies, answers overlap queries over them and steps the
 * bodies. A step moves one body, then at once pushes it out of the static colliders it overlaps,
 * before the next body moves. The lists hold plain pointers that are not owned, so objects must be
 * removed before they die. List order is the order of adding, and it decides which hit comes first
 * and in what order contacts are resolved.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/media/DrawOrder.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

namespace tam {

void Physics2D::add(Collider2D& collider) {
    // Adding twice is harmless: a collider listed twice would appear twice in overlapCircleAll.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
    }
}

void Physics2D::remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

void Physics2D::add(Body2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
        bodies_.push_back(&body);
    }
}

void Physics2D::remove(Body2D& body) {
    std::erase(bodies_, &body);
}

Collider2D* Physics2D::overlapPoint(Vec2 world) const {
    Collider2D* best = nullptr;
    DrawOrder bestOrder;
    for (Collider2D* c : colliders_) {
        if (!c->containsPoint(world)) {
            continue;
        }
        const DrawOrder order = DrawOrder::of(c->object());
        // When neither is behind the other, the collider added earlier stays.
        if (!best || DrawOrder::behind(bestOrder, order)) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

bool Physics2D::touchesCircle(const Collider2D& c, Vec2 centre, float radius, unsigned layerMask) {
    const int layer = c.object().layer();
    // The range test comes first because shifting by a negative count or by 32 or more is
    // undefined for a 32-bit value.
    const bool inMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    return inMask && c.overlapsCircle(centre, radius);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float radius,
                                                     unsigned layerMask) const {
    std::vector<Collider2D*> found;
    for (Collider2D* c : colliders_) {
        if (touchesCircle(*c, centre, radius, layerMask)) {
            found.push_back(c);
        }
    }
    return found;
}

Collider2D* Physics2D::overlapCircle(Vec2 centre, float radius, unsigned layerMask) const {
    for (Collider2D* c : colliders_) {
        if (touchesCircle(*c, centre, radius, layerMask)) {
            return c;
        }
    }
    return nullptr;
}

void Physics2D::step(float dt) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->step(dt, gravity);
        resolveContacts(*bodies_[i]);
    }
}

namespace {

// A solid collider that is switched on: triggers and switched-off ones never stop a body.
bool solid(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->isTrigger;
}

// The body's own shape: the first solid collider on its object.
const Collider2D* solidShapeOf(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const auto* c = dynamic_cast<const Collider2D*>(component.get());
        if (solid(c) && !c->destroyed()) {
            return c;
        }
    }
    return nullptr;
}

// Speeds below this after a bounce are dropped, so a body comes to rest instead of trembling.
constexpr float kRestingSpeed = 0.5f;

// The body's velocity along one axis after it hit a wall that faces `side` (+1 or -1).
float afterHit(float speed, float side, float bounciness) {
    // Side +1 means the push was towards positive. Speed 3 with side 1 is leaving and stays 3;
    // speed -4 with bounciness 0.5 becomes 2, while bounciness 0.1 gives 0.4, under the resting
    // speed, so 0.
    if (speed * side >= 0) {
        return speed;  // already moving away
    }
    const float back = -speed * bounciness;
    return std::abs(back) < kRestingSpeed ? 0 : back;
}

}  // namespace

void Physics2D::resolveContacts(Body2D& body) const {
    const Collider2D* own = solidShapeOf(body.object());
    if (!own) {
        return;
    }
    Node& node = body.node();
    for (const Collider2D* other : colliders_) {
        // This also skips the body's own colliders, since their object has a Body2D.
        if (!solid(other) || other->object().getComponent<Body2D>()) {
            continue;
        }
        // Read again for each collider, because an earlier push may have moved the body. Circles
        // and turned boxes take part as their axis-aligned bounds.
        const Collider2D::Bounds a = own->bounds();
        const Collider2D::Bounds b = other->bounds();
        // Each push is the distance that would clear the other collider in that direction; zero or
        // less on any side means they are apart or merely touching.
        const float pushRight = b.max.x - a.min.x;
        const float pushLeft = a.max.x - b.min.x;
        const float pushUp = b.max.y - a.min.y;
        const float pushDown = a.max.y - b.min.y;
        if (pushRight <= 0 || pushLeft <= 0 || pushUp <= 0 || pushDown <= 0) {
            continue;
        }
        const float alongX = std::min(pushRight, pushLeft);
        const float alongY = std::min(pushUp, pushDown);
        // A body spanning x 0 to 1 and y 0.9 to 1.9 on ground spanning x -5 to 5 and y 0 to 1 has
        // alongX 5 and alongY 0.1, so it is lifted by 0.1. A tie goes to the vertical axis, and
        // the speed along the other axis is kept.
        if (alongY <= alongX) {
            const float side = pushUp <= pushDown ? 1.0f : -1.0f;
            node.setPosition(node.position() + Vec3(0, side * alongY));
            body.velocity.y = afterHit(body.velocity.y, side, body.bounciness);
        } else {
            const float side = pushRight <= pushLeft ? 1.0f : -1.0f;
            node.setPosition(node.position() + Vec3(side * alongX, 0));
            body.velocity.x = afterHit(body.velocity.x, side, body.bounciness);
        }
    }
}

void Physics2D::clear() {
    colliders_.clear();
    bodies_.clear();
}

}  // namespace tam
