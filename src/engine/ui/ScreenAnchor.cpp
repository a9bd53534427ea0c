/*
 * Places an object relative to a screen point, on enabling and on each resize until it is
 * disabled.
 */
#include "engine/ui/ScreenAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"
#include "engine/ui/Canvas.h"

namespace tam {

void ScreenAnchor::OnEnable() {
    place();
    screenResized_ = Engine::current().screenResized.subscribe(
        [this](Engine&, const Engine::ScreenArgs&) { place(); });
}

void ScreenAnchor::OnDisable() {
    screenResized_.reset();
}

void ScreenAnchor::place() {
    const Canvas* canvas = Canvas::of(object());
    const float scale = canvas ? canvas->scale() : 1;
    if (scale <= 0) {
        return;
    }
    const Vec2 screen = Engine::current().screenSize();
    Vec3& at = node().localPosition;
    // With anchor.x -0.5, a screen 1920 wide, scale 2 and offset.x 10, x is -480 + 10 = -470.
    at.x = anchor.x * screen.x / scale + offset.x;
    at.y = anchor.y * screen.y / scale + offset.y;
}

}  // namespace tam
