#pragma once

#include <cstdint>

namespace tam {

// Frame and game time. Game time runs at timeScale; unscaled values follow the frame clock.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    static constexpr float fixedDeltaTime = 0.02f;  // physics steps at 50 Hz
};

}  // namespace tam
