#include "game/gui/PauseForm.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/GameSettings.h"
#include "game/effects/DynamicBackgrounds.h"
#include "game/gui/Forms.h"

namespace tam {

void PauseForm::Hide() {
    PauseBaseForm::Hide();
    // "snow" and "clouds" are found whether on or off, so closing can switch them on again.
    DynamicBackgrounds::Apply(*object().scene(), GameSettings::Instance().UseDynamicBackgrounds());
}
void PauseForm::PlayNextLevel() {
    PauseBaseForm::Hide();
    LoadNextLevelOrFinish();
}

void PauseForm::OnPlayNextLevelInvisible() {
    if (++playNextLevelInvisibleCounter != InvisiblePressesToFinish) {
        return;
    }
    if (Forms* host = Forms::Instance.get()) {
        host->ShowForm(host->levelFinishedForm.get());
    }
    Hide();
}

void PauseForm::Settings() {
    Log::info("Settings!!");
    if (Forms* host = Forms::Instance.get()) {
        host->ShowForm(host->settingsForm.get());
    }
}

}  // namespace tam
