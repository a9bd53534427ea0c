/*
 * Describes the platform layers' components to the registry by name: what can be read, set or
 * called on each. It ends by adding a dump section for the ads SDK, which is looked up when the
 * dump asks for it and not here, as main registers before it starts a run.
 */
#include "platform/PlatformComponents.h"

#include "engine/files/StateDump.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/gameservice/GameServiceHost.h"
#include "platform/logviewer/LogViewer.h"
#include "platform/paths/PathService.h"
#include "platform/paths/WaypointPath.h"

namespace tam {

void PlatformComponents::registerAll(ComponentRegistry& registry) {
    registry.registerOnce(&EngineComponents::registerAll);
    registry.add<PathService>().base<Behaviour>().readOnly(
        "Followers", [](const PathService& s) { return static_cast<int>(s.followerCount()); });
    // Bound straight to the member, so it can be set as well as read; the read-only entries go
    // through getters.
    registry.add<WaypointPath>().base<Behaviour>().field("Closed", &WaypointPath::Closed);
    registry.add<AdsSdkHost>()
        .base<Behaviour>()
        .readOnly("BannerShown", [](const AdsSdkHost& h) { return h.bannerShown(); })
        .readOnly("CardShown", [](const AdsSdkHost& h) { return h.cardShown(); });
    registry.add<GameServiceHost>().base<Behaviour>().readOnly(
        "AchievementsShown", [](const GameServiceHost& h) { return h.screenShown(); });
    // Shown only reports the state; changing it goes through the Show and Hide ops, not through a
    // field.
    registry.add<LogViewer>()
        .base<Behaviour>()
        .readOnly("Shown", [](const LogViewer& v) { return v.shown(); })
        .op("Show", &LogViewer::Show)
        .op("Hide", &LogViewer::Hide)
        .op("ScrollUp", &LogViewer::ScrollUp)
        .op("ScrollDown", &LogViewer::ScrollDown);
    // Every ad request with its parameters, so that a run can show the child-directed tag.
    StateDump::addSection("ads", [] { return AdsSdk::instance().toJson(); });
}

}  // namespace tam
