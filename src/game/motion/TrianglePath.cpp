#include "game/motion/TrianglePath.h"

#include <cmath>

namespace tam {

// Truncated toward zero; an offset no int can hold (or not a number) starts from 0.
void TrianglePath::Reset() {
    const float offset = TimeOffset();
    const bool fits = std::abs(offset) < 1e9f;
    counter_ = fits ? static_cast<int>(offset) : 0;
}

Vec2 TrianglePath::GetNextStep() {
    ++counter_;
    if (counter_ % StepsPerSlope == 0) {
        sign_ = -sign_;
        counter_ = 0;
    }
    lastY_ = sign_ * Amplitude;
    return {speed, lastY_};
}

}  // namespace tam
