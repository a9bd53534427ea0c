#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/media/DrawOrder.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

namespace tam {

void Physics2D::add(Collider2D& collider) {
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
        if (!best || DrawOrder::behind(bestOrder, order)) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float radius,
                                                     unsigned layerMask) const {
    std::vector<Collider2D*> found;
    for (Collider2D* c : colliders_) {
        const int layer = c->object().layer();
        const bool inMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
        if (inMask && c->overlapsCircle(centre, radius)) {
            found.push_back(c);
        }
    }
    return found;
}

void Physics2D::step(float dt) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->step(dt, gravity);
    }
}

void Physics2D::clear() {
    colliders_.clear();
    bodies_.clear();
}

}  // namespace tam
