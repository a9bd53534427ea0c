#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/app/TimeTracker.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseBaseForm.h"

namespace tam {

// The level chooser of the main menu: one button per level, named "l" + the level number.
// A press loads that level a tenth of a second later, unless the button shows an active
// "lock" or the chooser is less than half a second old. The back key closes it.
class LevelChooser : public PauseBaseForm {
  public:
    TAM_COMPONENT(LevelChooser)

    static constexpr double TapGuardSeconds = 0.5;
    static constexpr float LoadDelaySeconds = 0.1f;

    LevelChooser() { allowGoBack = true; }

    Ref<tam::MainMenu> menu;
    int levelToLoad = 0;
    TimeTracker tr;

    void LevelChosen();
    void GotoMainMenu() { Hide(); }
    // The delayed half of LevelChosen.
    void LoadChosenLevel();
};

}  // namespace tam
