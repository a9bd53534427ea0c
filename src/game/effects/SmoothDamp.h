#pragma once

#include "engine/core/Vec3.h"

namespace tam {

// Critically damped smoothing toward a moving goal: the spring that settles fastest without
// overshooting. `velocity` is carried from call to call by the caller.
struct SmoothDamp {
    // The shortest smoothing time used, so that a time of 0 reaches the goal within the call.
    static constexpr float MinSmoothTime = 0.0001f;

    static Vec3 Towards(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float dt);
};

}  // namespace tam
