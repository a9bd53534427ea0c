#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"

namespace tam {

class Body2D;
class Camera;
class Node;
class SceneObject;
class Sprite;

// Scene-tree searches and small object helpers. The searches look at the descendants of a start
// node only (never the start itself), inactive ones included, in depth-first pre-order; they walk
// the whole subtree, so the game runs them while a level is set up, never per frame.
class GameObjectExtensions {
  public:
    // Every descendant whose name begins with `prefix` (case-sensitive; "" matches everything).
    static std::vector<Node*> GetChildrenByNameStart(const Node& start, std::string_view prefix);
    // The first node GetChildrenByNameStart would list, so a short name also finds a longer one.
    static Node* GetChildByName(const Node& start, std::string_view name);
    // Every descendant whose tag begins with `tagPrefix`.
    static std::vector<Node*> GetChildrenByTag(const Node& start, std::string_view tagPrefix);
    static std::vector<SceneObject*> GetChildrenObjectsByTag(const Node& start,
                                                             std::string_view tagPrefix);
    // Whether the descendant GetChildByName finds is active in the scene; false when none is.
    static bool IsChildActive(const Node& start, std::string_view name);
    // Sets the own active flag of the descendant GetChildByName finds; nothing when none is.
    static void SetChildActivity(const Node& start, std::string_view name, bool visible);

    // Whether the sprite's world box lies at least partly inside the camera's view volume.
    static bool IsVisibleFrom(const Sprite& renderer, const Camera& camera);
    // Replaces the alpha of the sprite's tint, keeping red, green and blue; no clamping.
    static void SetAlpha(Sprite& sprite, float amount);
    // Stops the object's stepwise rotation and turns it back to no rotation at all.
    static void ResetRotator(Node& node);

    // Pushes the body away from a point, weaker with distance, gone at `explosionRadius`.
    static void AddExplosionForce(Body2D& body, float explosionForce, Vec3 explosionPosition,
                                  float explosionRadius);
    // The same push without the log line, then a lift straight up.
    static void AddExplosionForce(Body2D& body, float explosionForce, Vec3 explosionPosition,
                                  float explosionRadius, float upliftModifier);

  private:
    static Vec3 radialForce(const Body2D& body, float explosionForce, Vec3 explosionPosition,
                            float explosionRadius);
};

}  // namespace tam
