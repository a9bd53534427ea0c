#include "game/effects/Scaler.h"

#include "engine/core/SceneObject.h"

namespace tam {

void Scaler::Update() {
    Vec3& scale = node().localScale;
    switch (scaleType) {
        case ScaleType::FlipFlop:
            flipFlop();
            break;
        case ScaleType::Up:
            scale.x += scale.x < maxScaleUp ? step : 0;
            scale.y += scale.y < maxScaleUp ? step : 0;
            break;
        case ScaleType::Down:
            scale.x -= scale.x > minScaleDown ? step : 0;
            scale.y -= scale.y > minScaleDown ? step : 0;
            break;
    }
}

// The frame's step is taken as it was at the start; turning at the top and at the bottom each
// negate the step, so a frame that meets both leaves it as it was.
void Scaler::flipFlop() {
    Vec3& scale = node().localScale;
    const float s = step;
    currentChange_ += s;
    if (currentChange_ >= maxFlipFlopChange) {
        step = -step;
    }
    scale.x += s;
    scale.y += s;
    if (currentChange_ <= 0) {
        step = -step;
    }
}

}  // namespace tam
