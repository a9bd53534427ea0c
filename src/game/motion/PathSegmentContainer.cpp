#include "game/motion/PathSegmentContainer.h"

namespace tam {

bool PathSegmentContainer::hasRound() const {
    return firstMoveSleepSegmentsCount >= 0 &&
           firstMoveSleepSegmentsCount < static_cast<int>(segments.size());
}

// After the first pass (the index is past 0) a reset starts the round after the way in; with
// no round to go, it stays at the end.
void PathSegmentContainer::Reset() {
    if (current_ > 0) {
        current_ = hasRound() ? firstMoveSleepSegmentsCount : static_cast<int>(segments.size());
    }
    for (PathSegment& s : segments) {
        s.Reset();
    }
}

Vec2 PathSegmentContainer::GetNextStep() {
    const int count = static_cast<int>(segments.size());
    if (count == 0) {
        return {};
    }
    if (current_ >= count) {
        if (!loop || !hasRound()) {
            return {};
        }
        Reset();
    }
    PathSegment& segment = segments[static_cast<std::size_t>(current_)];
    const Vec2 step = segment.GetNextStep();
    if (segment.Finished()) {
        ++current_;
    }
    return step;
}

}  // namespace tam
