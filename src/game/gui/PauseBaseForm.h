#pragma once

#include <string_view>

#include "game/app/ApplicationService.h"
#include "game/gui/BaseForm.h"

namespace tam {

// A form that pauses the game while it is open (the in-level modal forms and the level
// chooser): it sets the paused flag, and with FullEnginePause it also stops the game's time.
// Closing it, or leaving through its main-menu button, runs the game again.
class PauseBaseForm : public BaseForm {
  public:
    TAM_COMPONENT(PauseBaseForm)

    bool FullEnginePause = false;
    bool allowGoBack = false;

    static ApplicationService& App() { return ApplicationService::Instance(); }

    void Show() override;
    void Hide() override;
    // The running half of Hide, without closing the form.
    void Resume();
    void Reload();
    void MainMenu();
    // The next level; from the last level, which has none, the game-finished form when it was
    // solved and the main menu when not.
    void LoadNextLevelOrFinish();

    bool closesOnBack() const override { return allowGoBack; }
};

}  // namespace tam
