#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    // Handlers that ask which control was pressed (one handler for many buttons) find it.
    Engine::current().focusedControl = &object();
    for (const Binding& binding : onClick) {
        binding.call();
    }
    Clicked.raise(*this, NoArgs{});
}

}  // namespace tam
