#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace tam {

// Changes its object's x and y scale by `step` every frame (so its speed follows the frame
// rate): a pulse up and back (FlipFlop), or a ramp up to or down to a limit. z stays.
class Scaler : public Behaviour {
  public:
    TAM_COMPONENT(Scaler)

    enum class ScaleType { FlipFlop = 0, Up = 1, Down = 2 };

    float step = 0.005f;
    float maxFlipFlopChange = 0.1f;
    ScaleType scaleType = ScaleType::FlipFlop;
    float maxScaleUp = 1;
    float minScaleDown = 0;

    float currentChange() const { return currentChange_; }
    void Update() override;

  private:
    void flipFlop();

    float currentChange_ = 0;
};

}  // namespace tam
