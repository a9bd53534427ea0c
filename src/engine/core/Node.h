#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"

namespace tam {

class SceneObject;

// A scene object's place in the tree and its transform. Local values are relative to the
// parent; world values are derived on demand. The game is flat, so rotations combine by
// adding Euler angles and only the z angle turns positions.
class Node {
  public:
    explicit Node(SceneObject& owner) : owner_(owner) {}

    SceneObject& object() const { return owner_; }
    // None for the top objects of a scene.
    Node* parent() const;
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const;
    // Direct child with exactly this name (the later ones of that name by `occurrence` from 0),
    // or none.
    Node* find(std::string_view name, std::size_t occurrence = 0) const;
    // How many earlier siblings have this node's name.
    std::size_t sameNameIndex() const;
    bool isChildOf(const Node& ancestor) const;
    std::size_t siblingIndex() const;

    Vec3 localPosition;
    Vec3 localRotation;  // Euler degrees
    Vec3 localScale{1, 1, 1};
    // When the object was last brought in front of its equals in the drawing; 0 for never
    // (DrawOrder::bringForward).
    std::uint64_t forwardStamp = 0;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 rotation() const;
    void setRotation(Vec3 worldEuler);
    Vec3 lossyScale() const;
    // Maps a point from this node's local space to world space and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

  private:
    friend class SceneObject;
    friend class Scene;

    // Where the node's local space lies in the world: found in one walk up the tree.
    struct Frame {
        Vec3 origin;
        float turn;  // z degrees
        Vec3 scale;
        Vec3 apply(Vec3 local) const;
    };
    Frame worldFrame() const;

    SceneObject& owner_;
    Node* parent_ = nullptr;  // the scene's hidden root for top objects
    bool sceneRoot_ = false;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace tam
