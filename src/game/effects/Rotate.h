#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"

namespace tam {

// Spins its object about the vertical axis at 100 degrees per second of game time, like a
// coin on a table. It owns the object's rotation: turns made by others are overwritten.
class Rotate : public Behaviour {
  public:
    TAM_COMPONENT(Rotate)

    static constexpr float DegreesPerSecond = 100;

    Vec3 angle;  // world Euler angles, degrees

    void Start() override;
    void Update() override;
};

}  // namespace tam
