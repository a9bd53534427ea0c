#pragma once

#include "game/motion/PathBase.h"

namespace tam {

// Steps that turn round a circle: each step is the point at the current angle on a circle of
// `Radius` (plus `PositionOffset`); Speed is the angle added per step, TimeOffset the start.
class CirclePath : public PathBase {
  public:
    float Radius = 0.05f;
    float CurrentTime = 0;
    Vec2 PositionOffset;

    void Reset() override { CurrentTime = TimeOffset(); }
    Vec2 GetNextStep() override;
};

}  // namespace tam
