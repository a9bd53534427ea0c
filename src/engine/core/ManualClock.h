#pragma once

#include "engine/core/Clock.h"

namespace tam {

// A clock that moves only when told to: the headless mode advances it one frame at a time.
class ManualClock : public Clock {
  public:
    double seconds() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0;
};

}  // namespace tam
