/*
 * Runs the main menu: its title picture follows a switch, and its buttons lead to levels,
 * achievements, sharing and the workshop. Start connects the switch, schedules the hiding of the
 * banner and begins the sign-in. What must outlast a single menu, namely the closed "tapme" hint
 * and the started sign-in, is kept in ApplicationService.
 */
#include "game/gui/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/ApplicationService.h"
#include "game/components/Switch.h"
#include "game/effects/Flicker.h"
#include "game/gui/ChildLookup.h"
#include "game/gui/GrownUpGate.h"
#include "game/services/AdsController.h"
#include "game/services/GamePlayService.h"
#include "game/services/Share.h"

namespace tam {

void MainMenu::Start() {
    // An empty language is replaced before MainMenuBase::Start runs, so the base start comes after
    // the default has been saved.
    if (ApplicationService::LoadLanguage().empty()) {
        ApplicationService::SaveLanguage("English");
    }
    MainMenuBase::Start();
    title = requiredChild<UiImage>(object(), "title", "main menu");
    // The switch is a world piece, so it cannot sit below the menu's canvas: then the scene's
    // first switch is the title's.
    Switch* titleSwitch = object().getComponentInChildren<Switch>();
    if (!titleSwitch) {
        titleSwitch = object().scene()->findObjectOfType<Switch>();
    }
    if (titleSwitch) {
        switchSubscription_ = titleSwitch->OnSwitchChanged.subscribe(
            [this](Switch& sender, const EmptyArgs& payload) { OnSwitchChanged(sender, payload); });
    } else {
        Log::error("main menu: the scene has no switch; the title stays as it is");
    }
    SceneObject* tapme = object().scene()->find("tapme");
    // Once the switch has been used, the hint stays hidden whenever a menu starts again under the
    // same ApplicationService.
    if (ApplicationService::Instance().TapMeClosed && tapme) {
        tapme->setActive(false);
    }
    Invoke("HideBanner", HideBannerDelaySeconds);
    // The flag is raised before Init, so a menu that starts later does not begin the sign-in a
    // second time, however the first one ended.
    if (ApplicationService& app = ApplicationService::Instance(); !app.SignInStarted) {
        app.SignInStarted = true;
        GamePlayService::Init();
    }
}

void MainMenu::OnSwitchChanged(Switch&, const EmptyArgs&) {
    if (UiImage* picture = title.get()) {
        // A picture other than titleOff, not just titleOn, turns into titleOff, so a title that
        // starts with some third image goes dark at the first switch.
        picture->image = picture->image == titleOff ? titleOn : titleOff;
    }
    if (SceneObject* tapme = object().scene()->find("tapme")) {
        if (Flicker* blink = tapme->getComponent<Flicker>()) {
            blink->isEnabled = false;
        }
        tapme->setActive(false);
        ApplicationService::Instance().TapMeClosed = true;
    }
}

void MainMenu::OnContinueGame() {
    Log::info(
        std::string("OnContinueGame ApplicationService.Instance.PlayGamesPlatformActivated = ") +
        (ApplicationService::Instance().PlayGamesPlatformActivated ? "True" : "False"));
    MainMenuBase::OnContinueGame();
}

void MainMenu::LoadLevel(int level) {
    // LevelChooser shows the loading display itself before its delay, so on that path this is the
    // second call.
    ShowLoading();
    ApplicationService::Instance().LoadLevel(level);
}

void MainMenu::ShowAchievementsUI() {
    GamePlayService::ShowAchievementsUI();
}

void MainMenu::OnShare() {
    // Sharing is handed over as a callback, so it is the gate that decides when and whether it
    // runs.
    GrownUpGate::Ask([] { Share::DoShare(); });
}

void MainMenu::HideBanner() {
    AdsController::HideBannerIfAny();
}

void MainMenu::OnWorkshop() {
    // The workshop can be opened before the delayed HideBanner has come round, so the banner is
    // also hidden here.
    AdsController::HideBannerIfAny();
    ApplicationService::Instance().ShowWorkshop();
}

}  // namespace tam
