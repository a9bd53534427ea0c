#include "game/gui/PauseForm.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/GameSettings.h"
#include "game/gui/Forms.h"

namespace tam {

void PauseForm::Awake() {
    snow_ = object().scene()->find("snow");
    clouds_ = object().scene()->find("clouds");
}

void PauseForm::Hide() {
    PauseBaseForm::Hide();
    const bool animated = GameSettings::Instance().UseDynamicBackgrounds();
    for (const Ref<SceneObject>& background : {snow_, clouds_}) {
        if (SceneObject* found = background.get()) {
            found->setActive(animated);
        }
    }
}

void PauseForm::PlayNextLevel() {
    PauseBaseForm::Hide();
    App().LoadNextLevel();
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
