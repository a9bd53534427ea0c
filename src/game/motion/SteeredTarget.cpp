/*
 * Attaches itself to the current panel at start, then moves each frame by the direction last
 * written to it.
 */
#include "game/motion/SteeredTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void SteeredTarget::Start() {
    if (SteeringPanel* panel = SteeringPanel::Instance.get()) {
        panel->Target = static_cast<SteeringPanel::ITarget*>(this);
    }
}

void SteeredTarget::Update() {
    const float dt = Engine::current().time().deltaTime;
    Node& n = node();
    // At speed 2, direction (1, 1) covers 2 units a second on each axis.
    n.setPosition(n.position() + Vec3(direction_ * (speed * dt)));
}

}  // namespace tam
