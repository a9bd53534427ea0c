/*
 * Combines the button flags into a direction and hands it to the target, if there is one, in every
 * Update.
 */
#include "game/motion/SteeringPanel.h"

namespace tam {

Ref<SteeringPanel> SteeringPanel::Instance;

void SteeringPanel::Awake() {
    Instance = this;
}

bool SteeringPanel::IsAnyDown() const {
    const ITarget* target = Target.get();
    // A non-zero DefaultDirection counts too, once Update has written it.
    return target && target->Direction() != Vec2{};
}

void SteeringPanel::Update() {
    ITarget* target = Target.get();
    if (!target) {
        return;
    }
    const float x = rightDown ? 1.0f : leftDown ? -1.0f : DefaultDirection.x;
    const float y = upDown ? 1.0f : downDown ? -1.0f : DefaultDirection.y;
    target->SetDirection({x, y});
}

}  // namespace tam
