#include "game/effects/SmoothFollow2D.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/effects/SmoothDamp.h"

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
    Node& own = node();
    const Vec3 destination = own.position() + d - *deltaZero;
    own.setPosition(SmoothDamp::Towards(own.position(), destination, velocity, SmoothTime,
                                        Engine::current().time().deltaTime));
}

}  // namespace tam
