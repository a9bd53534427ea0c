/*
 * Drives the in-level toolbar. Start looks up its parts in the scene by name, takes the toggle's
 * state from the running GameManager and tells that manager the toolbar has started. The level
 * buttons work out the target from the stored current level and leave the loading to
 * ApplicationService. Ads, level and toolbar are reached through references that may be empty, so
 * each handler tests them at the moment of use.
 */
#include "game/gui/PuzzleHud.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/ApplicationService.h"
#include "game/circuit/GameManager.h"
#include "game/gui/GrownUpGate.h"
#include "game/services/AdsController.h"
#include "platform/logviewer/LogViewer.h"

namespace tam {
Ref<PuzzleHud> PuzzleHud::Instance;

void PuzzleHud::Awake() {
    Instance = this;
}

void PuzzleHud::Start() {
    SceneObject* found = object().scene()->find("showAdvInfoChb");
    showAdvInfoChb = found ? found->getComponent<Toggle>() : nullptr;
    if (!showAdvInfoChb) {
        Log::error("toolbar: the scene has no toggle \"showAdvInfoChb\"");
    }
    if (GameManager* level = GameManager::Instance.get()) {
        if (showAdvInfoChb) {
            // The level's value goes to the toggle, not the other way round, so the change is made
            // without notifying.
            showAdvInfoChb->setIsOnWithoutNotify(level->ShowAdvInfo);
        }
        level->toolbarStarted();
    }
    const SceneObject* next = object().findChild("next");
    nextPulse_ = next ? next->getComponent<Scaler>() : nullptr;
    if (!nextPulse_) {
        Log::error("toolbar: " + object().path() +
                   " has no child \"next\" with a Scaler; the way on never pulses");
    }
}

void PuzzleHud::PulseNext() {
    if (Scaler* pulse = nextPulse_.get()) {
        pulse->setEnabled(true);
    }
}

void PuzzleHud::OnHome() {
    AdsController::HideBannerIfAny();
    ApplicationService::Instance().ShowMainMenu();
}

// The toolbar moves through the application service like every other way between levels, so
// the level on screen is the current one and the last one played.
void PuzzleHud::OnNextLevel() {
    ApplicationService& app = ApplicationService::Instance();
    // The number is read before LoadLevel, so the banner test below is about the level being left:
    // going from 2 to 3 shows no banner, going from 3 to 4 does.
    const int p = app.Progress.CurrentLevel;
    AdsController* ads = AdsController::Instance.get();
    if (p < ApplicationService::NumberOfLevels) {
        app.LoadLevel(p + 1);
        if (p >= FirstBannerLevel && ads) {
            ads->ShowBanner();
        }
    } else {
        OnHome();
    }
    // The interstitial is requested on both ways out, to the next level and home.
    if (ads) {
        ads->ShowInterstitial();
    }
}

void PuzzleHud::OnPrevLevel() {
    ApplicationService& app = ApplicationService::Instance();
    // From level 1 the previous number is 0, which is no level, so the menu opens instead.
    if (const int previous = app.Progress.CurrentLevel - 1; previous >= 1) {
        app.LoadLevel(previous);
    } else {
        app.ShowMainMenu();
    }
}

void PuzzleHud::OnShowAdvInfo() {
    Log::info("OnShowAdvInfo");
    if (GameManager* level = GameManager::Instance.get()) {
        // Without a toggle the level is given back its own value, so the setting does not change.
        level->setShowAdvInfo(showAdvInfoChb ? showAdvInfoChb->isOn() : level->ShowAdvInfo);
    }
}

void PuzzleHud::OnShowAd() {
    ++ShowBannerCounter;
    AdsController* ads = AdsController::Instance.get();
    // The press is counted before this test, even without ads: presses 1 to 3 return here, and the
    // fourth and later ones reach the gate.
    if (ShowBannerCounter < PressesBeforeBanner || !ads) {
        return;
    }
    // The test banner and the game's log are for grown-ups.
    GrownUpGate::Ask([toolbar = Ref<PuzzleHud>(this)] {
        // The toolbar may be gone by the time the gate calls back, so the callback keeps a Ref and
        // tests it instead of using a bare pointer.
        if (PuzzleHud* hud = toolbar.get()) {
            hud->showTestBanner();
        }
    });
}

void PuzzleHud::showTestBanner() {
    // The controller is looked up afresh, since time has passed at the gate since OnShowAd tested
    // it.
    AdsController* ads = AdsController::Instance.get();
    if (!ads) {
        return;
    }
    Log::info("ShowBanner...");
    ads->ShowBanner();
    if (LogViewer* viewer = object().scene()->findObjectOfType<LogViewer>()) {
        viewer->Show();
    }
}

}  // namespace tam
