#pragma once

#include "engine/core/Ref.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

// A motor with a fan (its direct child "fan"): while it is plugged in and current flows, the
// fan turns, as fast as the motor's share of the current and the way the current runs.
class Motor : public ElectronicPuzzle {
  public:
    TAM_COMPONENT(Motor)

    // Turns a second at full current.
    static constexpr float TurnsPerSecond = 1.5f;

    // The current through the motor, set by whoever judges its circuit: positive turns the fan
    // anticlockwise, negative clockwise, 1 at full speed.
    float Speed = 0;
    Ref<SceneObject> fan;

    void Start() override;
    void Update() override;
};

}  // namespace tam
