#include "game/gui/PauseBaseForm.h"

#include "game/circuit/GameManager.h"
#include "game/gui/Forms.h"
#include "game/services/AdsController.h"

namespace tam {

void PauseBaseForm::Show() {
    if (FullEnginePause) {
        App().Pause();
    }
    App().GamePaused = true;
    BaseForm::Show();
}

void PauseBaseForm::Resume() {
    AdsController::HideBannerIfAny();
    App().GamePaused = false;
    if (FullEnginePause) {
        App().Resume();
    }
}

void PauseBaseForm::Hide() {
    Resume();
    BaseForm::Hide();
}

void PauseBaseForm::Reload() {
    App().ReloadLevel();
}

// From the last level, a solved board has earned the game-finished form; an unsolved one (the
// pause form's next) goes home, so that nothing past the last level is asked for or stored.
void PauseBaseForm::LoadNextLevelOrFinish() {
    if (App().Progress.CurrentLevel < App().NumberOfLevels) {
        App().LoadNextLevel();
    } else if (!GameManager::CurrentLevelSolved()) {
        MainMenu();
    } else if (Forms* host = Forms::Instance.get()) {
        host->GameFinished();
    }
}

void PauseBaseForm::MainMenu() {
    // The paused state belongs to App(), not to this form, so it is cleared before leaving.
    Resume();
    App().ShowMainMenu();
}

}  // namespace tam
