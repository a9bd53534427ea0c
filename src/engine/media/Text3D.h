#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace tam {

// A text label placed in the world: it moves, turns and hides with its object.
class Text3D final : public Behaviour {
  public:
    TAM_COMPONENT(Text3D)

    std::string text;
    Color color{0.1f, 0.1f, 0.2f, 1};
    float characterSize = 0.4f;  // height of a line in world units
    std::string alignment = "center";
    int sortingOrder = 10;
    // A plate of this colour right behind the text (none while transparent), so that a label
    // on a busy picture, a board's gradient or a lamp's light, reads the same everywhere.
    Color plate{0, 0, 0, 0};

    // How far the plate reaches beyond the text's line, as parts of the line's height: to the
    // sides, and above and below.
    static constexpr float kPlateSides = 0.3f;
    static constexpr float kPlateEnds = 0.08f;
};

}  // namespace tam
