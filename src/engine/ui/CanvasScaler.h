#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace tam {

// Scales a canvas laid out for `referenceResolution` to the real screen. The factor follows
// the screen height by default (matchWidthOrHeight 1), the width at 0, a blend between.
class CanvasScaler : public Component {
  public:
    TAM_COMPONENT(CanvasScaler)

    Vec2 referenceResolution{1024, 768};
    float matchWidthOrHeight = 1;
    // Set by hand, this replaces the computed factor (0: computed).
    float scaleFactor = 0;

    float factor(Vec2 screen) const;
};

}  // namespace tam
