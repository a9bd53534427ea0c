#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace tam {

// Turns its object step by step about its own z axis, one step per frame, for MaxSteps frames
// after each reset: the switch's lever swings over this way. It lives beside the scene helpers
// because one of them (GameObjectExtensions::ResetRotator) stops it.
class Rotator : public Behaviour {
  public:
    TAM_COMPONENT(Rotator)

    // Degrees per step; the sign gives the direction.
    float rotStep = 10.0f;
    int stepsCounter = 0;
    // Steps of one turn.
    int MaxSteps = 0;

    bool RotationInProgress() const { return stepsCounter < MaxSteps; }
    void ResetStepsCounters() { stepsCounter = 0; }

    void Update() override;
};

}  // namespace tam
