#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace tam {

// Multiplies the alpha of everything drawn in its subtree; at 0 the subtree is invisible.
class FadeGroup final : public Component {
  public:
    TAM_COMPONENT(FadeGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace tam
