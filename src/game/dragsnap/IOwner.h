#pragma once

#include "engine/core/Vec2.h"

namespace tam {

class SceneObject;

// The party that may refuse single drag steps: the level controller keeps the slider on its
// track this way.
class IOwner {
  public:
    virtual ~IOwner() = default;
    // `obj` is the picked object (none is possible), `delta` the step's world movement.
    virtual bool CanBeDragged(SceneObject* obj, Vec2 delta) = 0;
};

}  // namespace tam
