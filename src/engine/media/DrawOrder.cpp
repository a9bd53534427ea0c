/*
 * Computes the keys that decide which of two objects covers the other, and compares them. Depth
 * and sorting order are read from the object itself, while the forward stamp and the scene index
 * are worked out by climbing its parents.
 */
#include "engine/media/DrawOrder.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"

namespace tam {
namespace {

// Shared by all scenes and only ever incremented, so a later stamp outranks each earlier one.
std::uint64_t lastForwardStamp = 0;

std::size_t subtreeSize(const Node& node) {
    std::size_t size = 1;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        size += subtreeSize(node.child(i));
    }
    return size;
}

// How many objects come before this one in scene order (depth-first, file order). Only the
// point query needs it, on a finger-down, for the few colliders under the finger.
std::size_t sceneIndex(const SceneObject& object) {
    std::size_t index = 0;
    const Node* node = &object.node();
    // Each level adds the subtrees of the earlier siblings, then the parent. In the first root, a
    // child after siblings of 1 and 3 nodes gets 1 + 3 + 1 = 5.
    for (const Node* parent = node->parent(); parent; node = parent, parent = node->parent()) {
        for (std::size_t i = 0; i < node->siblingIndex(); ++i) {
            index += subtreeSize(parent->child(i));
        }
        ++index;  // the parent itself
    }
    if (const Scene* scene = node->object().scene()) {
        for (std::size_t i = 0; i < node->siblingIndex(); ++i) {
            index += subtreeSize(scene->rootObject(i).node());
        }
    }
    return index;
}

int sortingOrderOf(const SceneObject& object) {
    if (const auto* sprite = object.getComponent<Sprite>()) {
        return sprite->sortingOrder;
    }
    if (const auto* text = object.getComponent<Text3D>()) {
        return text->sortingOrder;
    }
    return 0;
}

}  // namespace

// Equal keys give false both ways, as a sort comparator requires.
bool DrawOrder::behind(const DrawOrder& a, const DrawOrder& b) {
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.forward != b.forward) {
        return a.forward < b.forward;
    }
    return a.sequence < b.sequence;
}

DrawOrder DrawOrder::of(const SceneObject& object) {
    return {object.node().position().z, sortingOrderOf(object), forwardOf(object.node()),
            sceneIndex(object)};
}

std::uint64_t DrawOrder::forwardOf(const Node& node) {
    std::uint64_t stamp = node.forwardStamp;
    // The highest stamp wins: a child stamped 4 under a parent stamped 7 counts as 7, so it moves
    // forward with its parent.
    for (const Node* above = node.parent(); above; above = above->parent()) {
        stamp = std::max(stamp, above->forwardStamp);
    }
    return stamp;
}

void DrawOrder::bringForward(SceneObject& object) {
    object.node().forwardStamp = ++lastForwardStamp;
}

}  // namespace tam
