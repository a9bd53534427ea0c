/*
 * Converts between pixels and world units for a flat view centred on the camera, and finds the
 * current scene's main camera. Conversions in both directions share one scale, pixels per unit,
 * worked out afresh from the screen size. OnEnable and OnDisable keep the list of cameras that
 * main() searches.
 */
#include "engine/core/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

std::vector<Camera*>& Camera::enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() {
    enabledCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(enabledCameras(), this);
}

Camera* Camera::main() {
    const Scene* scene = Engine::current().scene();
    if (!scene) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* camera : enabledCameras()) {
        // The list is shared by the whole process, so it can hold cameras of other scenes.
        if (camera->object().scene() != scene) {
            continue;
        }
        if (camera->object().tag() == "MainCamera") {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    return pixelsPerUnitOf(Engine::current().screenSize());
}

float Camera::pixelsPerUnitOf(Vec2 screen) const {
    // A minimised window has no height; positions must stay finite all the same.
    if (orthographicSize <= 0 || screen.y <= 0) {
        return 1;
    }
    const float fitHeight = screen.y / (2 * orthographicSize);
    if (screen.x >= screen.y * minimumAspect) {
        return fitHeight;
    }
    // With size 5 and minimum aspect 1.5, a 600 by 800 screen gets 600 / 15 = 40 pixels per unit
    // instead of 80: 15 units fit across and 20 show vertically.
    const float fitWidth = screen.x / (2 * orthographicSize * minimumAspect);
    // A screen of zero width would give a scale of 0, which callers divide by.
    return fitWidth > 0 ? fitWidth : fitHeight;
}

Vec2 Camera::viewSize() const {
    const Vec2 screen = Engine::current().screenSize();
    const float ppu = pixelsPerUnit();
    return {screen.x / ppu, screen.y / ppu};
}

// The screen's centre maps to the camera's position. At 800 by 600 and size 5 the scale is 60, so
// pixel x 700 lies 300 / 60 = 5 units to its right.
Vec3 Camera::screenToWorld(Vec2 pixels, float depth) const {
    const Vec2 screen = Engine::current().screenSize();
    const float ppu = pixelsPerUnit();
    const Vec3 eye = node().position();
    return {eye.x + (pixels.x - screen.x / 2) / ppu, eye.y + (pixels.y - screen.y / 2) / ppu,
            eye.z + depth};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    return worldToScreenOf(world, Engine::current().screenSize());
}

Vec2 Camera::worldToScreenOf(Vec3 world, Vec2 screen) const {
    const float ppu = pixelsPerUnitOf(screen);
    const Vec3 eye = node().position();
    return {(world.x - eye.x) * ppu + screen.x / 2, (world.y - eye.y) * ppu + screen.y / 2};
}

Vec3 Camera::viewportToWorld(Vec2 viewport, float depth) const {
    const Vec2 screen = Engine::current().screenSize();
    return screenToWorld({viewport.x * screen.x, viewport.y * screen.y}, depth);
}

// Bounds are inclusive, so a box that just touches the view's edge counts as seen.
bool Camera::sees(Vec3 boxMin, Vec3 boxMax) const {
    const Vec3 eye = node().position();
    const Vec2 half = viewSize() * 0.5f;
    return boxMax.x >= eye.x - half.x && boxMin.x <= eye.x + half.x && boxMax.y >= eye.y - half.y &&
           boxMin.y <= eye.y + half.y && boxMax.z >= eye.z + nearClip &&
           boxMin.z <= eye.z + farClip;
}

}  // namespace tam
