#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace tam {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    for (const Binding& binding : onClick) {
        binding.call();
    }
    Clicked.raise(*this, NoArgs{});
}

}  // namespace tam
