/*
 * Makes both components known to the registry with their base and fields; stepsCounter is given a
 * getter alone, since it is running state rather than a setting.
 */
#include "game/common/CommonComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/common/CameraHelper.h"
#include "game/common/Rotator.h"

namespace tam {

void CommonComponents::registerAll(ComponentRegistry& registry) {
    registry.add<CameraHelper>().base<Behaviour>();
    registry.add<Rotator>()
        .base<Behaviour>()
        .field("rotStep", &Rotator::rotStep)
        .field("MaxSteps", &Rotator::MaxSteps)
        .readOnly("stepsCounter", [](const Rotator& r) { return r.stepsCounter; });
}

}  // namespace tam
