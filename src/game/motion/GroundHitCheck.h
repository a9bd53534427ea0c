#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tam {

class SceneObject;

// Tells whether its object stands on the ground: whether a collider on `ground_layers`
// touches the circle of radius 0.25 around the child "ground_check", every physics step.
class GroundHitCheck : public Behaviour {
  public:
    TAM_COMPONENT(GroundHitCheck)

    static constexpr std::string_view CheckChild = "ground_check";
    static constexpr float CheckRadius = 0.25f;

    bool isGrounded = false;
    Ref<SceneObject> GroundCheck1;
    unsigned ground_layers = ~0u;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace tam
