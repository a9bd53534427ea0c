#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"

namespace tam {

// The in-level display: the level number, blue on easy and red otherwise, and the pause
// button.
class HUD : public Behaviour {
  public:
    TAM_COMPONENT(HUD)

    static constexpr Color EasyColour{0, 0, 1, 1};
    static constexpr Color NormalColour{1, 0, 0, 1};

    Ref<UiText> levelName;
    Ref<UiText> timeLeftLbl;

    void Start() override;
    void Update() override;

    void OnPause();
    // Logs the control pressed last; bound to buttons for diagnosis.
    void ButtonPressed();
};

}  // namespace tam
