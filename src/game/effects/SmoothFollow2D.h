#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace tam {

class SceneObject;

// Keeps its object (usually the main camera) at the offset from `target` that it had in the
// first frame with a target, measured against the point 20 per cent of the view from the left,
// half-way up. The camera reaches its place within the frame.
class SmoothFollow2D : public Behaviour {
  public:
    TAM_COMPONENT(SmoothFollow2D)

    Ref<SceneObject> target;
    Vec3 velocity;  // the smoothing's carried speed; with no smoothing time it stays zero
    std::optional<Vec3> deltaZero;

    void Update() override;
};

}  // namespace tam
