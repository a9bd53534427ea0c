/*
 * Describes the level controller, the current-flow display and the electrons to the component
 * registry, so that their values can be read and some of their methods called by name. Each chain
 * names the base type first and then what is exposed. Only an electron's PathName is registered as
 * a plain field; the other values are read-only views computed by a small function.
 */
#include "game/circuit/CircuitComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/GameManager.h"

namespace tam {

void CircuitComponents::registerAll(ComponentRegistry& registry) {
    registry.add<GameManager>()
        .base<Behaviour>()
        .readOnly("ShowAdvInfo", [](const GameManager& m) { return m.ShowAdvInfo; })
        .readOnly("batteryRotated", [](const GameManager& m) { return m.batteryRotated; })
        .readOnly("closedLoopsCount", [](const GameManager& m) { return m.closedLoopsCount; })
        .readOnly("requestInterstitial", [](const GameManager& m) { return m.requestInterstitial; })
        .readOnly("AllLoopsClosedOnce", [](const GameManager& m) { return m.AllLoopsClosedOnce; })
        .op("SetLoopsText", &GameManager::SetLoopsText)
        .op("OnBatteryRotated", &GameManager::OnBatteryRotated)
        .op("OnSwitchClicked", &GameManager::OnSwitchClicked)
        .op("onShowAdvInfoChanged", &GameManager::onShowAdvInfoChanged);
    // Both counts are functions rather than stored members, so each read counts the overlays as
    // they stand at that moment.
    registry.add<CurrentLoopsManager>()
        .base<Behaviour>()
        .readOnly("NumberOfLoops", [](const CurrentLoopsManager& m) { return m.NumberOfLoops(); })
        .readOnly("NumberOfVisibleLoops",
                  [](const CurrentLoopsManager& m) { return m.NumberOfVisibleLoops(); });
    registry.add<Electron>()
        .base<Behaviour>()
        .field("PathName", &Electron::PathName)
        .readOnly("Direction", [](const Electron& e) {
            // An electron that has no path follower yet also reads "forward", because direction()
            // falls back to Forward.
            return std::string(e.direction() == FollowDirection::Forward ? "forward" : "backward");
        });
}

}  // namespace tam
