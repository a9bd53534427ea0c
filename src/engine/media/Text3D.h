#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace tam {

// A text label placed in the world: it moves, turns and hides with its object.
class Text3D : public Behaviour {
  public:
    TAM_COMPONENT(Text3D)

    std::string text;
    Color color{0.1f, 0.1f, 0.2f, 1};
    float characterSize = 0.4f;  // height of a line in world units
    std::string alignment = "center";
    int sortingOrder = 10;
};

}  // namespace tam
