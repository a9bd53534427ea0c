#pragma once

#include <memory>
#include <vector>

#include "game/motion/PathBase.h"

namespace tam {

// The sum of several paths: each step asks every path for its next step, in order, and adds
// them up. Its own Speed and TimeOffset mean nothing.
class CombinedPath : public PathBase {
  public:
    std::vector<std::unique_ptr<PathBase>> Paths;

    void Reset() override;
    Vec2 GetNextStep() override;
};

}  // namespace tam
