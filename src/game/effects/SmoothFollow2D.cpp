#include "game/effects/SmoothFollow2D.h"

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"

namespace tam {

void SmoothFollow2D::Update() {
    const SceneObject* followed = target.get();
    const Camera* camera = Camera::main();
    if (!followed || !camera) {
        return;
    }
    const Vec3 targetPosition = followed->node().position();
    const float depth = targetPosition.z - camera->node().position().z;
    const Vec3 d = targetPosition - camera->viewportToWorld({0.2f, 0.5f}, depth);
    if (!deltaZero) {
        deltaZero = d;
    }
    // Critically damped smoothing with a smoothing time of 0 is there within the frame, with
    // no speed left over.
    Node& own = node();
    own.setPosition(own.position() + d - *deltaZero);
    velocity = {};
}

}  // namespace tam
