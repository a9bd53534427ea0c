#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace tam {

// A text label on the screen canvas, laid out in a `size` box centred on the object.
class UiText final : public Behaviour {
  public:
    TAM_COMPONENT(UiText)

    std::string text;
    Color color{0.1f, 0.1f, 0.2f, 1};
    int fontSize = 28;
    std::string alignment = "center";  // left, center or right
    Vec2 size{300, 60};
};

}  // namespace tam
