#pragma once

#include "game/motion/PathBase.h"

namespace tam {

// Forward by Speed each step, up and down along a sine of `Amplitude`; TimeOffset is the start
// of the sine's time, which also advances by Speed per step.
class WavePath : public PathBase {
  public:
    float Amplitude = 0.1f;
    float Phase = 0.1f;
    float CurrentTime = 0;

    void Reset() override { CurrentTime = TimeOffset(); }
    Vec2 GetNextStep() override;
};

}  // namespace tam
