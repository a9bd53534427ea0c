/*
 * Checks that Clock::current() follows the clock handed to setCurrent, and that system clock
 * readings do not go down.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include "engine/core/ManualClock.h"
#include "engine/core/SystemClock.h"

namespace tam::test {
namespace {

TEST(Clock, ManualClockStandsInUntilTheSystemClockIsPutBack) {
    ManualClock manual;
    manual.set(100);
    Clock::setCurrent(&manual);
    EXPECT_DOUBLE_EQ(Clock::current().seconds(), 100);
    manual.advance(0.25);
    EXPECT_DOUBLE_EQ(Clock::current().seconds(), 100.25);
    // Null must be set before `manual` leaves scope, or the current clock would be a dead local.
    Clock::setCurrent(nullptr);
    EXPECT_NE(&Clock::current(), &manual);
}

TEST(Clock, SystemClockNeverRunsBackwards) {
    SystemClock system;
    double previous = system.seconds();
    EXPECT_GT(previous, 0);
    for (int i = 0; i < 1000; ++i) {
        const double now = system.seconds();
        // Equal is allowed, as two quick readings can fall on the same tick.
        EXPECT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
}  // namespace tam::test
