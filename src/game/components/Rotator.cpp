/*
 * Adds rotStep to the local z angle once per update until stepsCounter reaches MaxSteps.
 */
#include "game/components/Rotator.h"

#include "engine/SceneObject.h"

namespace tam {

void Rotator::Update() {
    if (stepsCounter < MaxSteps) {
        ++stepsCounter;
        node().localRotation.z += rotStep;
    }
}

}  // namespace tam
