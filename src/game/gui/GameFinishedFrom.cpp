/*
 * Plays a cheer each time the form is shown, and resumes the game before switching to the
 * workshop.
 */
#include "game/gui/GameFinishedFrom.h"

#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"

namespace tam {

void GameFinishedFrom::Show() {
    PauseBaseForm::Show();
    AudioService::PlayAction(ActionSounds::Cheer);
}

void GameFinishedFrom::OpenWorkshop() {
    Resume();
    App().ShowWorkshop();
}

}  // namespace tam
