/*
 * Searches scene subtrees and offers small operations on sprites, rotators and bodies. The name
 * and tag searches share walkDescendants and differ in their test and in whether they stop at the
 * first match; IsChildActive and SetChildActivity build on GetChildByName. Both AddExplosionForce
 * overloads take their push from radialForce.
 */
#include "game/common/GameObjectExtensions.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Body2D.h"
#include "game/common/Rotator.h"

namespace tam {
namespace {

// Visits the descendants of `start` in depth-first pre-order with an explicit stack, so that a
// very deep tree cannot overflow the call stack. `visit(Node&)` returns false to stop.
template <class Visit>
void walkDescendants(const Node& start, Visit visit) {
    std::vector<Node*> pending;
    // Children are pushed last to first because the stack pops the newest entry. With children A
    // and B, and A1 under A, the visits run A, A1, B.
    for (std::size_t i = start.childCount(); i-- > 0;) {
        pending.push_back(&start.child(i));
    }
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!visit(*node)) {
            return;
        }
        // The node is used again after its visit, and its siblings may still wait on the stack as
        // raw pointers, so visit must not destroy nodes.
        for (std::size_t i = node->childCount(); i-- > 0;) {
            pending.push_back(&node->child(i));
        }
    }
}

bool nameStartsWith(const Node& node, std::string_view prefix) {
    return node.object().name().starts_with(prefix);
}

}  // namespace

std::vector<Node*> GameObjectExtensions::GetChildrenByNameStart(const Node& start,
                                                                std::string_view prefix) {
    std::vector<Node*> found;
    walkDescendants(start, [&](Node& node) {
        if (nameStartsWith(node, prefix)) {
            found.push_back(&node);
        }
        return true;
    });
    return found;
}

Node* GameObjectExtensions::GetChildByName(const Node& start, std::string_view name) {
    Node* found = nullptr;
    walkDescendants(start, [&](Node& node) {
        if (nameStartsWith(node, name)) {
            found = &node;
        }
        // Returning false at the first match ends the walk, so a later match cannot replace it.
        return found == nullptr;
    });
    return found;
}

std::vector<Node*> GameObjectExtensions::GetChildrenByTag(const Node& start,
                                                          std::string_view tagPrefix) {
    std::vector<Node*> found;
    walkDescendants(start, [&](Node& node) {
        if (node.object().tag().starts_with(tagPrefix)) {
            found.push_back(&node);
        }
        return true;
    });
    return found;
}

std::vector<SceneObject*> GameObjectExtensions::GetChildrenObjectsByTag(
    const Node& start, std::string_view tagPrefix) {
    std::vector<SceneObject*> objects;
    for (Node* node : GetChildrenByTag(start, tagPrefix)) {
        objects.push_back(&node->object());
    }
    return objects;
}

bool GameObjectExtensions::IsChildActive(const Node& start, std::string_view name) {
    const Node* child = GetChildByName(start, name);
    return child && child->object().activeInHierarchy();
}

void GameObjectExtensions::SetChildActivity(const Node& start, std::string_view name,
                                            bool visible) {
    if (Node* child = GetChildByName(start, name)) {
        child->object().setActive(visible);
    }
}

bool GameObjectExtensions::IsVisibleFrom(const Sprite& renderer, const Camera& camera) {
    const Node& node = renderer.node();
    const Vec3 scale = node.lossyScale();
    // A mirrored sprite has a negative scale; the absolute value keeps its half sizes positive, so
    // the box corners stay in order.
    const Vec2 half{std::abs(renderer.size.x * scale.x) / 2,
                    std::abs(renderer.size.y * scale.y) / 2};
    const float radians = node.rotation().z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // Half sizes of the upright box around the turned sprite. Half sizes 2 by 1 become about 1 by
    // 2 at 90 degrees and about 2.12 by 2.12 at 45. The box can be larger than the sprite, so a
    // turned sprite just outside the view may still count as visible.
    const Vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
    const Vec3 centre = node.position();
    return camera.sees({centre.x - extent.x, centre.y - extent.y, centre.z},
                       {centre.x + extent.x, centre.y + extent.y, centre.z});
}

void GameObjectExtensions::SetAlpha(Sprite& sprite, float amount) {
    sprite.color.a = amount;
}

void GameObjectExtensions::ResetRotator(Node& node) {
    // Without a Rotator nothing changes, not even the rotation. stepsCounter is left alone, so a
    // Rotator stopped midway still reports RotationInProgress.
    if (auto* rotator = node.object().getComponent<Rotator>()) {
        rotator->setEnabled(false);
        node.localRotation = {};
    }
}

Vec3 GameObjectExtensions::radialForce(const Body2D& body, float explosionForce,
                                       Vec3 explosionPosition, float explosionRadius) {
    const Vec3 away = body.node().position() - explosionPosition;
    const float distance = away.length();
    // A body at the centre has no direction to fly in, and a radius of 0 or less reaches nothing.
    if (distance == 0 || explosionRadius <= 0) {
        return {};
    }
    // Dividing by distance turns away into a unit vector, which is scaled by a linear falloff:
    // with force 100 and radius 4, a body 1 unit away gets 75. A difference in z lengthens the
    // distance and so weakens the push, although the callers drop the z of the force.
    return away * (explosionForce * (1 - distance / explosionRadius) / distance);
}

void GameObjectExtensions::AddExplosionForce(Body2D& body, float explosionForce,
                                             Vec3 explosionPosition, float explosionRadius) {
    const Vec3 force = radialForce(body, explosionForce, explosionPosition, explosionRadius);
    body.AddForce(force.xy());
    char text[96];
    // snprintf cuts the text to the buffer's size, so a huge force shortens the log line and
    // cannot overrun it.
    std::snprintf(text, sizeof text, "AddExplosionForce (%.1f, %.1f, %.1f)", force.x, force.y,
                  force.z);
    Log::info(text);
}

void GameObjectExtensions::AddExplosionForce(Body2D& body, float explosionForce,
                                             Vec3 explosionPosition, float explosionRadius,
                                             float upliftModifier) {
    body.AddForce(radialForce(body, explosionForce, explosionPosition, explosionRadius).xy());
    // The check avoids a division by zero. The lift does not depend on the body's distance, so a
    // body exactly at the centre, which gets no radial push, is still lifted: force 100, radius 4
    // and upliftModifier 1 give 75.
    if (explosionRadius > 0) {
        body.AddForce({0, explosionForce * (1 - upliftModifier / explosionRadius)});
    }
}

}  // namespace tam
