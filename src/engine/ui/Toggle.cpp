#include "engine/ui/Toggle.h"

namespace tam {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) {
        return;
    }
    isOn_ = on;
    for (const Binding& binding : onValueChanged) {
        binding.call(Json(on));
    }
    ValueChanged.raise(*this, {on});
}

void Toggle::click() {
    if (interactable && isActiveAndEnabled()) {
        setIsOn(!isOn_);
    }
}

}  // namespace tam
