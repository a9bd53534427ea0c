#pragma once

#include "engine/core/Vec2.h"

namespace tam {

class Component;

// What the screen's controls (buttons and toggles) share for whatever presses them, a finger
// or the keys.
struct ScreenControl {
    static bool is(const Component& component);
    // The touch area in canvas units, centred on the object; none for anything else.
    static Vec2 touchSize(const Component& control);
    // A control with something to do: a toggle, or a button with a handler. The shade behind a
    // form is a button only to keep presses off the board; it gives no answer of its own.
    // `interactable` is what the fade groups above the control say.
    static bool answers(const Component& control, bool interactable);
    static void click(Component& control);
};

}  // namespace tam
