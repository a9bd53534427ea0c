#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tam {

// Plays named animation states; the scene lists the states an object has.
class AnimationPlayer : public Behaviour {
  public:
    TAM_COMPONENT(AnimationPlayer)

    std::vector<std::string> states;
    std::string current;
    float speed = 1;

    // Switches to the state and starts it from the beginning. An unknown name is logged.
    bool Play(std::string_view state);
    float stateTime() const { return stateTime_; }
    void Update() override;

  private:
    float stateTime_ = 0;
};

}  // namespace tam
