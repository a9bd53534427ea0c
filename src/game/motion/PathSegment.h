#pragma once

#include "game/motion/PathProps.h"

namespace tam {

// One straight segment of total displacement `segment`, walked in equal sub-steps of `step`
// per cent each: a step of s takes ceil(100 / s) steps.
class PathSegment : public PathProps {
  public:
    static constexpr float Whole = 100;

    PathSegment() = default;
    PathSegment(Vec2 displacement, float stepPercent) : segment(displacement), step(stepPercent) {}

    Vec2 segment;
    float step = 0;
    float count = 0;

    bool Finished() const { return count >= Whole; }
    void Reset() override;
    // Does not look at Finished: the container decides when to move on.
    Vec2 GetNextStep() override;

  private:
    Vec2 d_;
};

}  // namespace tam
