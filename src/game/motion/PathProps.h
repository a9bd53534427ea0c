#pragma once

#include "engine/core/Vec2.h"

namespace tam {

// A generator of steps made of straight segments; see PathSegment and PathSegmentContainer.
class PathProps {
  public:
    virtual ~PathProps() = default;
    virtual void Reset() = 0;
    virtual Vec2 GetNextStep() = 0;
};

}  // namespace tam
