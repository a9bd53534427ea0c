#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseBaseForm.h"

namespace tam {

// The level chooser of the main menu: one button per level, named "l" + the level number.
// A press loads that level a tenth of a second later, unless the button shows an active
// "lock" or the chooser is less than half a second old. The back key closes it. A button's
// child "star" shows while its level has been solved at least once.
class LevelChooser : public PauseBaseForm {
  public:
    TAM_COMPONENT(LevelChooser)

    static constexpr double TapGuardSeconds = 0.5;
    static constexpr float LoadDelaySeconds = 0.1f;

    LevelChooser() { allowGoBack = true; }

    Ref<tam::MainMenu> menu;
    int levelToLoad = 0;
    TimeTracker tr;

    // The chooser lies on the menu's canvas at a form's size, on every size of the window.
    void Start() override;
    // Opens the chooser with a star on every level solved at least once.
    void Show() override;
    void LevelChosen();
    void GotoMainMenu() { Hide(); }
    // The delayed half of LevelChosen.
    void LoadChosenLevel();

  private:
    Subscription screenResized_;
};

}  // namespace tam
