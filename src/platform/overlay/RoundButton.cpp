/*
 * Stacks a round background, a smaller icon child and a Button on one new object, and returns that
 * object so callers can subscribe to its Button.
 */
#include "platform/overlay/RoundButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace tam {

SceneObject& addRoundButton(SceneObject& parent, const char* name, const char* icon, Vec2 size,
                            Vec3 at) {
    SceneObject& control = parent.createChild(name);
    control.node().localPosition = at;
    auto& round = control.addComponent<UiImage>();
    round.image = "button_round";
    round.size = size;
    auto& glyph = control.createChild("icon").addComponent<UiImage>();
    glyph.image = icon;
    // The icon takes 60 percent of the button, for example 48 of 80 units.
    glyph.size = size * 0.6f;
    control.addComponent<Button>().size = size;
    return control;
}

}  // namespace tam
