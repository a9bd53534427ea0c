/*
 * Works out one sub-step in Reset, then repeats it while counting per cent.
 */
#include "game/motion/PathSegment.h"

namespace tam {

void PathSegment::Reset() {
    count = 0;
    d_ = segment * (step / Whole);
}

Vec2 PathSegment::GetNextStep() {
    count += step;
    return d_;
}

}  // namespace tam
