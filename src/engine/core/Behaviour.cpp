/*
 * Keeps the enabled flag and tells the scene when it changes, while delayed calls go by name to
 * the current engine's queue.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the scene is told, so whatever the notification runs already reads the new
    // value.
    enabled_ = enabled;
    Scene* scene = object().scene();
    // Otherwise only the flag changes.
    if (scene && scene->live() && object().activeInHierarchy()) {
        if (enabled) {
            scene->notifyEnabled(*this);
        } else {
            scene->notifyDisabled(*this);
        }
    }
}

void Behaviour::Invoke(std::string_view method, float seconds) {
    Engine::current().delayedCalls().schedule(*this, method, seconds);
}

void Behaviour::CancelInvoke(std::string_view method) {
    Engine::current().delayedCalls().cancel(*this, method);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::current().delayedCalls().pending(*this, method);
}

}  // namespace tam
