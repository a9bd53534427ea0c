/*
 * Runs the common part of a main menu. At start it fits the canvas to the window, hides the
 * loading label and registers the store addresses with PlatformActions; after that each frame
 * checks whether a back press is left over to quit the game. The store buttons build an address
 * from the release's shop and the scene's app names, and open it only from the grown-up gate's
 * callback. An empty address means there is no page, from the name check down to the button, which
 * then does nothing.
 */
#include "game/gui/MainMenuBase.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/os/PlatformActions.h"
#include "engine/session/Engine.h"
#include "engine/ui/OverlayStack.h"
#include "game/app/ApplicationService.h"
#include "game/gui/GrownUpGate.h"
#include "game/gui/Gui.h"
#include "game/services/AdsController.h"

namespace tam {
namespace {

// An app name goes at the end of a store address, so only a plain identifier may: nothing
// in a scene can turn the rate button into a link to another site.
bool plainIdentifier(const std::string& name) {
    // The character is taken as unsigned char because std::isalnum is undefined for negative
    // values, which bytes above 127 can be as plain char. So "my_app-2" passes, while "a/b" fails
    // at the slash and an empty name fails at once.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

std::string appPage(const std::string& prefix, const std::string& name) {
    return plainIdentifier(name) ? prefix + name : std::string();
}

std::string rateAddress(const std::string& appName, const std::string& slideMeName) {
    const ReleaseInfo& release = ApplicationService::Instance().Release;
    const ReleaseValues::Stores& stores = release.values.stores;
    // Every shop but Google takes the SlideMe page here, whereas moreGamesAddress gives an empty
    // address for a shop it does not list.
    return release.ShopName == Shop::Google ? appPage(stores.googleAppPagePrefix, appName)
                                            : appPage(stores.slideMeAppPagePrefix, slideMeName);
}

std::string moreGamesAddress() {
    const ReleaseInfo& release = ApplicationService::Instance().Release;
    switch (release.ShopName) {
        case Shop::Google:
            return release.values.stores.googleDeveloperPage;
        case Shop::SlideMe:
            return release.values.stores.slideMeDeveloperPage;
        default:
            return {};
    }
}

}  // namespace

void MainMenuBase::Start() {
    Gui::scaleCanvasOf(object(), Gui::GetScaleFactor());
    // The factor is asked for again at each resize rather than captured, since it is the new size
    // that matters; the call above covers the time before the first resize.
    screenResized_ =
        Engine::current().screenResized.subscribe([this](Engine&, const Engine::ScreenArgs&) {
            Gui::scaleCanvasOf(object(), Gui::GetScaleFactor());
        });
    loading = object().scene()->find("loadingTxt");
    if (loading) {
        loading->setActive(false);
    }
    if (AdsController* ads = AdsController::Instance.get()) {
        ads->ShowBanner();
        ads->HideBanner();
    }
    allowStorePages();
}

void MainMenuBase::allowStorePages() const {
    for (const std::string& name : {AppName, SlideMeAppName}) {
        if (!plainIdentifier(name)) {
            Log::error("main menu: the app name \"" + name +
                       "\" is not a plain identifier; its store page is not offered");
        }
    }
    const ReleaseValues::Stores& stores = ApplicationService::Instance().Release.values.stores;
    // These are the same addresses the buttons build later, for both stores whatever shop the
    // release is for. A change to how either button forms its address has to be made here too. A
    // refused name leaves an empty string in its place.
    PlatformActions::allowAddresses({stores.googleDeveloperPage, stores.slideMeDeveloperPage,
                                     appPage(stores.googleAppPagePrefix, AppName),
                                     appPage(stores.slideMeAppPagePrefix, SlideMeAppName)});
}

void MainMenuBase::Update() {
    if (OverlayStack::takeBackPress() == OverlayStack::BackPress::Free) {
        Engine::current().quit();
    }
}

void MainMenuBase::ShowLoading() {
    if (SceneObject* label = loading.get()) {
        label->setActive(true);
    }
}

void MainMenuBase::OnNewGame() {
    ShowLoading();
    ApplicationService::Instance().LoadLevel(1);
}

void MainMenuBase::OnContinueGame() {
    ShowLoading();
    ApplicationService::Instance().ContinueGame();
}

void MainMenuBase::OnMoreGames() {
    openThroughGate(moreGamesAddress());
}

void MainMenuBase::OnRateMe() {
    openThroughGate(rateAddress(AppName, SlideMeAppName));
}

void MainMenuBase::openThroughGate(std::string address) {
    if (address.empty()) {
        return;
    }
    // The address is moved into the callback, which can then run after this function has returned,
    // and the callback holds no pointer to the menu.
    GrownUpGate::Ask(
        [address = std::move(address)] { PlatformActions::current().openAddress(address); });
}

}  // namespace tam
