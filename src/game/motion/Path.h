#pragma once

#include "engine/core/Vec2.h"

namespace tam {

// A generator of steps: the caller adds each step to an object's position, so the shape of
// the motion is the running sum of the steps. Owners call Reset before the first step.
class Path {
  public:
    virtual ~Path() = default;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float TimeOffset() const = 0;
    virtual void SetTimeOffset(float offset) = 0;
    virtual void Reset() = 0;
    virtual Vec2 GetNextStep() = 0;
};

}  // namespace tam
