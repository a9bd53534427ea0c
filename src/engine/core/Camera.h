#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

// An orthographic camera looking along +z. It keeps its vertical size: a wider screen shows
// more of the world at the sides. A screen narrower than `minimumAspect` shows more above and
// below instead, so that the width the scene is laid out for stays whole. Screen positions are
// pixels with the origin bottom-left.
class Camera final : public Behaviour {
  public:
    TAM_COMPONENT(Camera)

    float orthographicSize = 5;  // half the visible height in world units
    float minimumAspect = 0;     // the narrowest width / height kept whole; 0 keeps none
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.55f, 0.8f, 0.95f, 1};

    // The enabled camera of the current scene tagged "MainCamera", else the first one enabled
    // there (at load: the first in scene order); none without one, and without a scene. It
    // looks at the enabled cameras only, not the scene, so it is cheap enough for every frame.
    static Camera* main();

    // `depth` is the distance in front of the camera of the world point returned.
    Vec3 screenToWorld(Vec2 pixels, float depth = 0) const;
    Vec2 worldToScreen(Vec3 world) const;
    // Where the camera as it stands maps a world point on a screen of another size: on the
    // screen before a resize, say.
    Vec2 worldToScreenOf(Vec3 world, Vec2 screen) const;
    Vec3 viewportToWorld(Vec2 viewport, float depth = 0) const;
    float pixelsPerUnit() const;
    float pixelsPerUnitOf(Vec2 screen) const;
    // Whether an axis-aligned box lies at least partly inside the view volume.
    bool sees(Vec3 boxMin, Vec3 boxMax) const;
    Vec2 viewSize() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Cameras that are enabled on active objects, in the order they were enabled.
    static std::vector<Camera*>& enabledCameras();
};

}  // namespace tam
