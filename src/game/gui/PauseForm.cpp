#include "game/gui/PauseForm.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/GameSettings.h"
#include "game/gui/Forms.h"

namespace tam {
namespace {

// The first object named `name`, switched on or not, so that a background switched off (by a
// former close of this form or by the level itself) can be switched on again.
SceneObject* anyNamed(const Scene& scene, std::string_view name) {
    SceneObject* found = nullptr;
    scene.forEachObject([&](SceneObject& o) {
        if (!found && o.name() == name) {
            found = &o;
        }
    });
    return found;
}

}  // namespace

void PauseForm::Awake() {
    snow_ = anyNamed(*object().scene(), "snow");
    clouds_ = anyNamed(*object().scene(), "clouds");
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
