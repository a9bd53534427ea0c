/*
 * Tells the component registry which platform components exist and which of their values scene
 * files and dumps can reach, and adds the ads section to the state dump.
 */
#include "platform/PlatformComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/io/StateDump.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/paths/PathService.h"
#include "platform/paths/WaypointPath.h"

namespace tam {

void PlatformComponents::registerAll() {
    auto& registry = ComponentRegistry::instance();
    // The count comes from a getter and is offered for reading only, while Closed below is bound
    // to the member itself.
    registry.add<PathService>().base<Behaviour>().readOnly(
        "Followers", [](const PathService& s) { return static_cast<int>(s.followerCount()); });
    registry.add<WaypointPath>().base<Behaviour>().field("Closed", &WaypointPath::Closed);
    registry.add<AdsSdkHost>()
        .base<Behaviour>()
        .readOnly("BannerShown", [](const AdsSdkHost& h) { return h.bannerShown(); })
        .readOnly("CardShown", [](const AdsSdkHost& h) { return h.cardShown(); });
    // Every ad request with its parameters, so that a run can show the child-directed tag.
    StateDump::addSection("ads", [] { return AdsSdk::instance().toJson(); });
}

}  // namespace tam
