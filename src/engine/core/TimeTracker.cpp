/*
 * Keeps one clock reading as the starting point and gives elapsed seconds by subtracting it from
 * the current reading.
 */
#include "engine/core/TimeTracker.h"

#include "engine/core/Clock.h"

namespace tam {

TimeTracker::TimeTracker() : start_(Clock::current().seconds()) {}

double TimeTracker::TotalSeconds() const {
    return Clock::current().seconds() - start_;
}

void TimeTracker::Reset() {
    start_ = Clock::current().seconds();
}

}  // namespace tam
