#pragma once

#include "game/motion/PathBase.h"

namespace tam {

// Forward by Speed each step, rising by `Amplitude` for 199 steps from a fresh start and then
// turning every 200 steps: a zigzag. TimeOffset is the starting step count.
class TrianglePath : public PathBase {
  public:
    static constexpr int StepsPerSlope = 200;

    float Amplitude = 0.01f;

    void Reset() override;
    Vec2 GetNextStep() override;
    float lastY() const { return lastY_; }

  private:
    float sign_ = 1;
    int counter_ = 0;
    float lastY_ = 0;
};

}  // namespace tam
