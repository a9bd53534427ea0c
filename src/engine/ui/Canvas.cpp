/*
 * Finds the canvas an object hangs under and converts between canvas units and screen pixels. The
 * screen size and the scale are read afresh on each call, so a stored result goes stale when
 * either changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"
#include "engine/ui/CanvasScaler.h"

namespace tam {

Canvas* Canvas::of(const SceneObject& object) {
    // The walk starts at the object itself, so of nested canvases the nearest one wins.
    for (const Node* n = &object.node(); n; n = n->parent()) {
        if (auto* canvas = n->object().getComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

float Canvas::scale() const {
    const auto* scaler = object().getComponent<CanvasScaler>();
    return scaler ? scaler->factor(Engine::current().screenSize()) : 1;
}

Vec2 Canvas::toScreen(Vec3 canvasPosition) const {
    const Vec2 screen = Engine::current().screenSize();
    const float k = scale();
    // On a 1920x1080 screen at scale 2, (100, 50) becomes pixel (960 + 200, 540 + 100) = (1160,
    // 640).
    return {screen.x / 2 + canvasPosition.x * k, screen.y / 2 + canvasPosition.y * k};
}

Vec2 Canvas::fromScreen(Vec2 pixels) const {
    const Vec2 screen = Engine::current().screenSize();
    const float k = scale();
    return {(pixels.x - screen.x / 2) / k, (pixels.y - screen.y / 2) / k};
}

Vec2 Canvas::screenPosition(const SceneObject& target) const {
    // Canvas units are measured from the canvas object, which stands for the screen centre.
    const Vec3 own = node().position();
    const Vec3 p = target.node().position();
    return toScreen({p.x - own.x, p.y - own.y, 0});
}

}  // namespace tam
