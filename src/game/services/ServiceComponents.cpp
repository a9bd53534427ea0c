/*
 * Describes two scene services to the component registry: their base, their fields and the methods
 * that can be called by name. The strings are the names used from outside, so changing one breaks
 * scene files or bindings that use it.
 */
#include "game/services/ServiceComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"

namespace tam {

void ServiceComponents::registerAll(ComponentRegistry& registry) {
    registry.add<AudioService>()
        .base<Behaviour>()
        .field("MusicClips", &AudioService::MusicClips)
        .field("levelEndSound", &AudioService::levelEndSound)
        .field("gameOverSound", &AudioService::gameOverSound)
        .op("Stop", &AudioService::Stop)
        .op("MakeLevelEndSound", &AudioService::MakeLevelEndSound)
        .op("MakeGameOverSound", &AudioService::MakeGameOverSound);
    // FullEverShown belongs to the session, not to the component, so it is offered through a
    // getter that ignores the controller it is given.
    registry.add<AdsController>()
        .base<Behaviour>()
        .field("ShowGUI", &AdsController::ShowGUI)
        .readOnly("FullEverShown",
                  [](const AdsController&) { return AdsController::fullEverShown(); })
        .op("ShowBanner", &AdsController::ShowBanner)
        .op("HideBanner", &AdsController::HideBanner)
        .op("RequestBanner", &AdsController::RequestBanner)
        .op("RequestInterstitial", &AdsController::RequestInterstitial)
        .op("ShowInterstitial", &AdsController::ShowInterstitial);
}

}  // namespace tam
