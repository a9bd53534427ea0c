#pragma once

#include "game/motion/Path.h"

namespace tam {

// Keeps the speed and time offset every parametric path has; what they mean is the path's own.
class PathBase : public Path {
  public:
    float Speed() const override { return speed; }
    void SetSpeed(float value) override { speed = value; }
    float TimeOffset() const override { return timeOffset_; }
    void SetTimeOffset(float offset) override { timeOffset_ = offset; }

  protected:
    float speed = 0;

  private:
    float timeOffset_ = 0;
};

}  // namespace tam
