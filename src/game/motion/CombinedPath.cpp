/*
 * Forwards Reset and each step to every path, so all of them advance together.
 */
#include "game/motion/CombinedPath.h"

namespace tam {

void CombinedPath::Reset() {
    for (const auto& path : Paths) {
        path->Reset();
    }
}

Vec2 CombinedPath::GetNextStep() {
    Vec2 sum;
    for (const auto& path : Paths) {
        sum += path->GetNextStep();
    }
    return sum;
}

}  // namespace tam
