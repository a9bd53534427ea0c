#pragma once

#include <vector>

#include "game/motion/PathSegment.h"

namespace tam {

// Straight segments walked one after the other. With `loop` it starts over when it reaches
// the end, skipping the first `firstMoveSleepSegmentsCount` segments, which are played on the
// first pass only (a way in before the round). A count that leaves no segment to go round
// stops it after the first pass, as if it did not loop.
class PathSegmentContainer : public PathProps {
  public:
    std::vector<PathSegment> segments;
    bool loop = true;
    int firstMoveSleepSegmentsCount = 0;

    void Reset() override;
    Vec2 GetNextStep() override;
    int currentIndex() const { return current_; }

  private:
    // Whether a segment is left after the way in.
    bool hasRound() const;

    int current_ = 0;
};

}  // namespace tam
