#include "game/effects/SmoothDamp.h"

#include <algorithm>

namespace tam {

Vec3 SmoothDamp::Towards(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float dt) {
    const float time = std::max(MinSmoothTime, smoothTime);
    const float omega = 2 / time;
    const float x = omega * dt;
    // A close approximation of exp(-x), exact enough for every step a frame takes.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - goal;
    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 result = goal + (change + temp) * decay;
    // Never past the goal: a step that would overshoot stops on it.
    const Vec3 toGoal = goal - current;
    const Vec3 toResult = result - goal;
    if (toGoal.x * toResult.x + toGoal.y * toResult.y + toGoal.z * toResult.z > 0) {
        result = goal;
        velocity = {};
    }
    return result;
}

}  // namespace tam
