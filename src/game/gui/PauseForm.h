#pragma once

#include <string_view>

#include "game/gui/PauseBaseForm.h"

namespace tam {

// The pause form: stops the game's time while open, closes on the back key, leads to the
// settings form and, on the third press of its hidden button, to the level-finished form.
// Closing it switches the animated backgrounds ("snow", "clouds") as the settings say.
class PauseForm : public PauseBaseForm {
  public:
    TAM_COMPONENT(PauseForm)

    static constexpr int InvisiblePressesToFinish = 3;

    PauseForm() {
        FullEnginePause = true;
        allowGoBack = true;
        appearMode = AppearMode::Alpha;
    }

    int playNextLevelInvisibleCounter = 0;

    void Hide() override;
    void PlayNextLevel();
    void OnPlayNextLevelInvisible();
    void Settings();
};

}  // namespace tam
