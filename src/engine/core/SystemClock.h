#pragma once

#include "engine/core/Clock.h"

namespace tam {

// Monotonic seconds that include suspend where the system offers such a clock.
class SystemClock : public Clock {
  public:
    double seconds() const override;
};

}  // namespace tam
