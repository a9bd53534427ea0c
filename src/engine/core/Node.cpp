/*
 * Places a node in a tree of nodes and converts between local and world coordinates. Only local
 * values are stored; world ones are worked out on request by walking up the parents, so moving a
 * parent moves what hangs below it. World setters convert through the parent as it stands at that
 * moment, so a parent has to be placed first. Points turn about the z axis only.
 */
#include "engine/core/Node.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace tam {
namespace {

Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero scale flattens its axis, so no local coordinate can be recovered; 0 keeps infinity and
// NaN out of positions.
float safeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

Node* Node::parent() const {
    // The children of a scene's hidden root are its top objects.
    if (!parent_ || parent_->sceneRoot_) {
        return nullptr;
    }
    return parent_;
}

Node& Node::child(std::size_t index) const {
    return children_.at(index)->node();
}

Node* Node::find(std::string_view name, std::size_t occurrence) const {
    for (const auto& c : children_) {
        // The count drops only on a name match, so occurrence 1 gives the second child of that
        // name.
        if (c->name() == name && occurrence-- == 0) {
            return &c->node();
        }
    }
    return nullptr;
}

// The counterpart of find(): the parent's find() with this name and index leads back to this node.
std::size_t Node::sameNameIndex() const {
    std::size_t index = 0;
    if (parent_) {
        for (const auto& c : parent_->children_) {
            if (c.get() == &owner_) {
                break;
            }
            if (c->name() == owner_.name()) {
                ++index;
            }
        }
    }
    return index;
}

// Starts at the parent, so a node is not its own child; a scene's hidden root does count as an
// ancestor here.
bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Node::siblingIndex() const {
    if (!parent_) {
        return 0;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == &owner_) {
            return i;
        }
    }
    return 0;
}

Node::Frame Node::worldFrame() const {
    const Node* p = parent();
    if (!p) {
        return {localPosition, localRotation.z, localScale};
    }
    const Frame above = p->worldFrame();
    return {
        above.apply(localPosition),
        above.turn + localRotation.z,
        {above.scale.x * localScale.x, above.scale.y * localScale.y, above.scale.z * localScale.z}};
}

// Scales, then turns, then shifts: with origin (10, 0), turn 90 and scale 2, local (3, 0) becomes
// (6, 0), (0, 6) and at last (10, 6).
Vec3 Node::Frame::apply(Vec3 local) const {
    const Vec2 turned = rotate({local.x * scale.x, local.y * scale.y}, turn);
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

Vec3 Node::transformPoint(Vec3 local) const {
    return worldFrame().apply(local);
}

// Undoes apply() in reverse order: (10, 6) in that frame goes back through (0, 6) and (6, 0) to
// (3, 0).
Vec3 Node::inverseTransformPoint(Vec3 world) const {
    const Frame frame = worldFrame();
    const Vec3 origin = frame.origin;
    const Vec3 scale = frame.scale;
    const Vec2 turned = rotate({world.x - origin.x, world.y - origin.y}, -frame.turn);
    return {safeDivide(turned.x, scale.x), safeDivide(turned.y, scale.y),
            safeDivide(world.z - origin.z, scale.z)};
}

Vec3 Node::position() const {
    const Node* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Node::setPosition(Vec3 world) {
    const Node* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

// Angles add up unwrapped: 350 under a parent at 20 reads 370.
Vec3 Node::rotation() const {
    const Node* p = parent();
    return p ? p->rotation() + localRotation : localRotation;
}

void Node::setRotation(Vec3 worldEuler) {
    const Node* p = parent();
    localRotation = p ? worldEuler - p->rotation() : worldEuler;
}

// Multiplies axis by axis and ignores turns, so a turned child's x scale still combines with its
// parent's x scale.
Vec3 Node::lossyScale() const {
    const Node* p = parent();
    if (!p) {
        return localScale;
    }
    const Vec3 s = p->lossyScale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

}  // namespace tam
