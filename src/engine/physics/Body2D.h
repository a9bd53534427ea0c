#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace tam {

// A simple moving body: velocity, gravity scale and forces, stepped with the physics at 50 Hz.
class Body2D : public Behaviour {
  public:
    TAM_COMPONENT(Body2D)

    Vec2 velocity;
    float gravityScale = 1;
    float mass = 1;
    bool isKinematic = false;
    // How much of its speed into a static collider the body keeps, turned back, when it hits
    // one: 0 stops it dead, 1 bounces it back as fast as it came.
    float bounciness = 0;

    // A continuous force, applied during the next physics step.
    void AddForce(Vec2 force) { force_ += force; }
    void step(float dt, Vec2 gravity);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 force_;
};

}  // namespace tam
