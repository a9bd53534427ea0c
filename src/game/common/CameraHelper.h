#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

class Camera;
class Collider2D;

// Turns a finger's movement on the screen into a movement in the world, so that a dragged piece
// stays under the finger whatever the camera's zoom. Every level scene carries one.
class CameraHelper : public Behaviour {
  public:
    TAM_COMPONENT(CameraHelper)

    // The helper that started last; reads none once its scene is gone.
    static Ref<CameraHelper> Instance;

    void Start() override;

    // The world displacement of a movement of `screenDelta` pixels, on the camera's plane; z is 0.
    // Without a main camera there is nothing to convert and the result is zero.
    Vec3 GetWorldDelta(Vec2 screenDelta);

    // The collider the physics point query finds under a finger's screen position (the one
    // with the lowest z), or none; none as well when the scene has no main camera.
    static Collider2D* ColliderUnder(Vec2 screenPosition);

  private:
    // The main camera, found once and again only when it has gone, so that a drag step does not
    // search the scene.
    Camera* camera();

    Ref<Camera> camera_;
    bool reportedNoCamera_ = false;
};

}  // namespace tam
