/*
 * Works out the rectangle an object covers on the screen. An object under a canvas is measured
 * from its control, picture or label and scaled to pixels; another one gets a world box, whose
 * corners the main camera maps to the screen. The result is empty when there is nothing to
 * measure, or when a world object has no main camera.
 */
#include "engine/ui/ScreenArea.h"

#include <cmath>
#include <numbers>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {
namespace {

// The touch area of a control, else the box of its picture or label, in canvas units.
std::optional<Vec2> canvasSize(const SceneObject& o) {
    // Controls come first, so a button that also has an image is measured by its touch area and
    // not by the picture.
    if (const auto* button = o.getComponent<Button>()) {
        return button->size;
    }
    if (const auto* toggle = o.getComponent<Toggle>()) {
        return toggle->size;
    }
    if (const auto* image = o.getComponent<UiImage>()) {
        return image->size;
    }
    if (const auto* text = o.getComponent<UiText>()) {
        return text->size;
    }
    return std::nullopt;
}

std::optional<ScreenArea> canvasArea(const Canvas& canvas, const SceneObject& o) {
    const std::optional<Vec2> size = canvasSize(o);
    if (!size) {
        return std::nullopt;
    }
    const Vec3 scale = o.node().lossyScale();
    // The absolute value keeps a mirrored object, with negative scale, from swapping the corners.
    // A 160x60 button of scale 1 on a canvas of scale 2 has half extents (160, 60) in pixels, so
    // around (960, 540) it spans (800, 480) to (1120, 600).
    const Vec2 half{std::abs(size->x * scale.x) * canvas.scale() / 2,
                    std::abs(size->y * scale.y) * canvas.scale() / 2};
    const Vec2 centre = canvas.screenPosition(o);
    return ScreenArea{centre - half, centre + half};
}

// The world box of a collider, else of a picture turned with its object.
std::optional<Collider2D::Bounds> worldBounds(const SceneObject& o) {
    if (const auto* collider = o.getComponent<Collider2D>()) {
        return collider->bounds();
    }
    const auto* sprite = o.getComponent<Sprite>();
    if (!sprite) {
        return std::nullopt;
    }
    const Vec3 scale = o.node().lossyScale();
    // The rotation is in degrees, while cos and sin take radians.
    const float turn = o.node().rotation().z * std::numbers::pi_v<float> / 180;
    const float w = std::abs(sprite->size.x * scale.x) / 2;
    const float h = std::abs(sprite->size.y * scale.y) / 2;
    const float c = std::abs(std::cos(turn));
    const float s = std::abs(std::sin(turn));
    // Half extents of the upright box around the turned picture: a 4x2 sprite has w 2 and h 1, and
    // at 90 degrees c is 0 and s is 1, which gives (1, 2).
    const Vec2 half{w * c + h * s, w * s + h * c};
    const Vec2 centre = o.node().position().xy();
    return Collider2D::Bounds{centre - half, centre + half};
}

std::optional<ScreenArea> worldArea(const Camera& camera, const SceneObject& o) {
    const std::optional<Collider2D::Bounds> bounds = worldBounds(o);
    if (!bounds) {
        return std::nullopt;
    }
    return ScreenArea{camera.worldToScreen({bounds->min.x, bounds->min.y, 0}),
                      camera.worldToScreen({bounds->max.x, bounds->max.y, 0})};
}

}  // namespace

std::optional<ScreenArea> ScreenArea::of(const SceneObject& object) {
    // An object under a canvas never falls back to the camera, even when it has no size to
    // measure.
    if (const Canvas* canvas = Canvas::of(object)) {
        return canvasArea(*canvas, object);
    }
    if (const Camera* camera = Camera::main()) {
        return worldArea(*camera, object);
    }
    return std::nullopt;
}

}  // namespace tam
