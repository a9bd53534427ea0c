/*
 * Flips or sets an on/off state and, on a change, calls the bindings before the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) {
        return;
    }
    // Stored before the calls, so a handler reading isOn() gets the new state.
    isOn_ = on;
    for (const Binding& binding : onValueChanged) {
        binding.call(Json(on));
    }
    ValueChanged.raise(*this, {on});
}

void Toggle::click() {
    if (interactable && isActiveAndEnabled()) {
        Engine::current().focusedControl = &object();
        setIsOn(!isOn_);
    }
}

}  // namespace tam
