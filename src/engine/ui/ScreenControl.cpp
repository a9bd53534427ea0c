#include "engine/ui/ScreenControl.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace tam {

bool ScreenControl::is(const Component& component) {
    return dynamic_cast<const Button*>(&component) || dynamic_cast<const Toggle*>(&component);
}

Vec2 ScreenControl::touchSize(const Component& control) {
    if (const auto* button = dynamic_cast<const Button*>(&control)) {
        return button->size;
    }
    if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) {
        return toggle->size;
    }
    return {};
}

bool ScreenControl::answers(const Component& control, bool interactable) {
    if (!interactable) {
        return false;
    }
    if (const auto* button = dynamic_cast<const Button*>(&control)) {
        return button->interactable && (!button->onClick.empty() || button->Clicked.hasHandlers());
    }
    if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) {
        return toggle->interactable;
    }
    return false;
}

void ScreenControl::click(Component& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
        toggle->click();
    }
}

}  // namespace tam
