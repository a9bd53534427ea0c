/*
 * Adds rotStep degrees per Update until stepsCounter reaches MaxSteps, then holds still.
 */
#include "game/common/Rotator.h"

#include "engine/core/SceneObject.h"

namespace tam {

void Rotator::Update() {
    if (stepsCounter < MaxSteps) {
        ++stepsCounter;
        node().localRotation.z += rotStep;
    }
}

}  // namespace tam
