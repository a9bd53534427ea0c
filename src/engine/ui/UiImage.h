#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace tam {

// A picture on the screen canvas: `size` canvas units, centred on the object's position.
class UiImage final : public Behaviour {
  public:
    TAM_COMPONENT(UiImage)

    std::string image;  // empty: a plain rectangle of the colour
    Color color;
    Vec2 size{100, 100};
};

}  // namespace tam
