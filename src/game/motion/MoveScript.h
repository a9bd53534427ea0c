#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace tam {

class Body2D;

// Moves its object at a constant velocity, every physics step: in the body mode by setting
// its Body2D's velocity to Speed (units per second), in the direct mode by adding Speed, turned
// with the object, to its position (units per step). While the game is paused it stands.
class MoveScript : public Behaviour {
  public:
    TAM_COMPONENT(MoveScript)

    enum class MoveType { Body = 0, Direct = 1 };

    Vec2 Speed{1, 1};
    // Whether the body mode may set the body's velocity.
    bool setVelocity = true;
    MoveType moveType = MoveType::Body;

    // The application service's paused flag: every form that pauses the game raises it, also
    // those that leave the clock running behind them.
    static bool GamePaused();

    void Start() override;
    void FixedUpdate() override;

  private:
    Ref<Body2D> body_;
};

}  // namespace tam
