/*
 * Asks by cast whether a component is a button or a toggle and passes the question or the press on
 * to that one, so that a caller handles both alike.
 */
#include "engine/ui/ScreenControl.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace tam {

bool ScreenControl::is(const Component& component) {
    return componentCast<Button>(&component) || componentCast<Toggle>(&component);
}

Vec2 ScreenControl::touchSize(const Component& control) {
    if (const auto* button = componentCast<Button>(&control)) {
        return button->size;
    }
    if (const auto* toggle = componentCast<Toggle>(&control)) {
        return toggle->size;
    }
    return {};
}

bool ScreenControl::answers(const Component& control, bool interactable) {
    if (!interactable) {
        return false;
    }
    if (const auto* button = componentCast<Button>(&control)) {
        // Handlers count from either list, so a button with only a Clicked handler answers too; a
        // toggle needs none, since its own state changes.
        return button->interactable && (!button->onClick.empty() || button->Clicked.hasHandlers());
    }
    if (const auto* toggle = componentCast<Toggle>(&control)) {
        return toggle->interactable;
    }
    return false;
}

void ScreenControl::click(Component& control) {
    if (auto* button = componentCast<Button>(&control)) {
        button->click();
    } else if (auto* toggle = componentCast<Toggle>(&control)) {
        toggle->click();
    }
}

}  // namespace tam
