/*
 * Turns presses on the toolbar into scene changes, ad calls and the advanced-information flag of
 * the level. Awake publishes the instance; Start then finds the toggle, copies the level's flag
 * into it and raises the first ShowAdvInfoChanged. Later the flow reverses: OnShowAdvInfo writes
 * the toggle's state to the level before raising the same event.
 */
#include "game/gui/PuzzleHud.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/ApplicationService.h"
#include "game/circuit/GameManager.h"
#include "game/services/AdsController.h"
#include "platform/logviewer/LogViewer.h"

namespace tam {
namespace {

int buildPosition() {
    // Without a scene the answer is 0, the index OnHome loads.
    const Scene* scene = Engine::current().scene();
    return scene ? scene->buildIndex() : 0;
}

}  // namespace

Ref<PuzzleHud> PuzzleHud::Instance;

void PuzzleHud::Awake() {
    Instance = this;
}

void PuzzleHud::Start() {
    SceneObject* found = object().scene()->find("showAdvInfoChb");
    showAdvInfoChb = found ? found->getComponent<Toggle>() : nullptr;
    if (!showAdvInfoChb) {
        Log::error("toolbar: the scene has no toggle \"showAdvInfoChb\"");
    } else if (GameManager* level = GameManager::Instance.get()) {
        // Set without notifying, so taking over the level's value is not handled as a press.
        showAdvInfoChb->setIsOnWithoutNotify(level->ShowAdvInfo);
    }
    announceAdvInfo();
}

void PuzzleHud::announceAdvInfo() {
    if (ShowAdvInfoChanged.hasHandlers()) {
        ShowAdvInfoChanged.raise(*this, EmptyArgs{});
    }
}

void PuzzleHud::OnHome() {
    AdsController::HideBannerIfAny();
    Engine::current().scenes().LoadScene(0);
}

void PuzzleHud::OnNextLevel() {
    const int p = buildPosition();
    AdsController* ads = AdsController::Instance.get();
    if (p < ApplicationService::NumberOfLevels) {
        Engine::current().scenes().LoadScene(p + 1);
        // From index 2 scene 3 loads without a banner; from index 3 scene 4 loads and the banner
        // is requested too.
        if (p >= FirstBannerLevel && ads) {
            ads->ShowBanner();
        }
    } else {
        OnHome();
    }
    if (ads) {
        ads->ShowInterstitial();
    }
}

void PuzzleHud::OnPrevLevel() {
    Engine::current().scenes().LoadScene(buildPosition() - 1);
}

void PuzzleHud::OnShowAdvInfo() {
    Log::info("OnShowAdvInfo");
    if (GameManager* level = GameManager::Instance.get(); level && showAdvInfoChb) {
        level->ShowAdvInfo = showAdvInfoChb->isOn();
    }
    announceAdvInfo();
}

void PuzzleHud::OnShowAd() {
    ++ShowBannerCounter;
    AdsController* ads = AdsController::Instance.get();
    // Presses count even while there is no ads controller.
    if (ShowBannerCounter < PressesBeforeBanner || !ads) {
        return;
    }
    Log::info("ShowBanner...");
    ads->ShowBanner();
    if (LogViewer* viewer = object().scene()->findObjectOfType<LogViewer>()) {
        viewer->Show();
    }
}

}  // namespace tam
