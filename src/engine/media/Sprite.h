#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace tam {

// A picture in the world, `size` world units before the object's scale, centred on the object.
// Lower depth draws over higher; equal depth is ordered by sortingOrder, then as DrawOrder says.
// Disabled: not drawn.
class Sprite final : public Behaviour {
  public:
    TAM_COMPONENT(Sprite)

    std::string image;  // a name in assets/images, without extension
    Color color;
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 textureOffset;  // scrolls the picture inside its rectangle, in picture widths
};

}  // namespace tam
