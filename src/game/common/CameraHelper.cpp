/*
 * Converts finger positions and movements on the screen to the world through the main camera,
 * which a started helper keeps between calls.
 */
#include "game/common/CameraHelper.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {

Ref<CameraHelper> CameraHelper::Instance;

void CameraHelper::Start() {
    Instance = this;
}

Camera* CameraHelper::camera() {
    if (!camera_) {
        camera_ = Camera::main();
    }
    return camera_.get();
}

Vec3 CameraHelper::GetWorldDelta(Vec2 screenDelta) {
    const Camera* camera = this->camera();
    if (!camera) {
        if (!reportedNoCamera_) {
            reportedNoCamera_ = true;
            Log::error("CameraHelper: the scene has no main camera, finger movements are ignored");
        }
        return {};
    }
    // Subtracting two converted points cancels the camera's own position: if the delta maps to
    // (-3, -3) and the origin to (-4, -3), the result is (1, 0, 0).
    const Vec3 moved = camera->screenToWorld(screenDelta);
    const Vec3 origin = camera->screenToWorld({0, 0});
    return {moved.x - origin.x, moved.y - origin.y, 0};
}

Collider2D* CameraHelper::ColliderUnder(Vec2 screenPosition) {
    CameraHelper* helper = Instance.get();
    // Without a started helper this still works, but asks for the main camera on each call.
    const Camera* camera = helper ? helper->camera() : Camera::main();
    if (!camera) {
        return nullptr;
    }
    return Engine::current().physics().overlapPoint(camera->screenToWorld(screenPosition).xy());
}

}  // namespace tam
