#pragma once

#include <memory>

#include "engine/core/Vec3.h"

namespace tam {

class LoadContext;
class Scene;
class SceneObject;

// Makes copies of template objects in the current scene, optionally short-lived. A copy has the
// template's name, tag, layer, active flag, scale, children and registered components with their
// scene-settable fields (a behaviour's enabled flag among them); references keep pointing where
// the template's point.
class Factory {
  public:
    // A copy at `position` with no rotation and no parent. With `destroyAfterTime` above 0 the
    // copy is destroyed after that many seconds of game time. None (logged) without a scene.
    static SceneObject* Instantiate(const SceneObject& original, Vec3 position,
                                    float destroyAfterTime = 0);
    // The same at the world position of `owner`.
    static SceneObject* Instantiate(const SceneObject& original, const SceneObject& owner,
                                    float destroyAfterTime = 0);

  private:
    static std::unique_ptr<SceneObject> copyOf(const SceneObject& original, LoadContext& context);
    static void copyComponents(const SceneObject& original, SceneObject& copy,
                               LoadContext& context);
};

}  // namespace tam
